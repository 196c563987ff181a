// Automation commands of the ad service and the remote settings address.
#include "engine/app/ScriptRunner.h"
#include "engine/platform/AdService.h"
#include "engine/platform/RemoteAddress.h"

namespace tv {
namespace {
using Args = ScriptRunner::Args;

// Checks for a card first, so that a script ending an ad that never appeared fails with a clear
// message instead of passing unnoticed. The word in how serves only that message.
void EndCard(const std::string& how, bool watched) {
    AdService& ads = AdService::Instance();
    if (ads.showing() == AdKind::None)
        throw ScriptRunner::Failed("an ad on screen to " + how, "no ad on screen");
    watched ? ads.Finish() : ads.Close();
}
}  // namespace

void AddAdScriptCommands(ScriptRunner& r) {
    r.AddCommand("ads",
                 {1, 2, [](ScriptRunner&, const Args& a) {
                      // The argument count is part of each test, so "ads fill" without a value, or
                      // "ads close" with an extra word, ends at the usage message.
                      if (a[0] == "fill" && a.size() == 2)
                          AdService::SetFill(ScriptRunner::Boolean(a[1]));
                      else if (a[0] == "finish" && a.size() == 1)
                          EndCard("finish", true);
                      else if (a[0] == "close" && a.size() == 1)
                          EndCard("close", false);
                      else
                          throw ScriptRunner::Malformed("use 'ads fill on|off', 'ads finish' or 'ads close'");
                  }});
    // Sets the same override as the --remote option, replacing whatever was given there.
    r.AddCommand("remote", {1, 1, [](ScriptRunner&, const Args& a) { RemoteAddress::override_ = a[0]; }});
}

}  // namespace tv

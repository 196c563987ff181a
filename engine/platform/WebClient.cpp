/*
 * Runs one transfer through libcurl on a detached thread and hands the outcome to the owner
 * through a State they share. The constructor starts the thread at once; Run collects the body and
 * returns an error text, and the worker fills in the result before it raises done. No lock guards
 * the result, so the owner must see done before reading it. Destroying the client just sets
 * cancel, which the transfer picks up in its progress callback.
 */
#include "engine/platform/WebClient.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace tv {

struct WebClient::State {
    std::atomic<bool> done{false}, cancel{false};
    bool tooLarge = false;
    size_t maxBytes = 0;
    Result result;  // written by the worker before `done`, read by the owner after
};

namespace {

// Runs on the worker thread; the empty text when the whole body arrived.
std::string Run(const std::string& url, const WebClient::Limits& limits, auto& state) {
    CURL* curl = curl_easy_init();
    if (!curl) return "the download could not be set up";
    struct Sink {
        decltype(state)& s;
    } sink{state};
    // The plus turns the lambda into a plain function pointer, which a variadic call such as
    // curl_easy_setopt needs. It can't capture, so the state comes in through the user pointer.
    auto write = +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto& st = static_cast<Sink*>(user)->s;
        const size_t n = size * count;
        // Tested before the append, so the body never grows past maxBytes; a body of just that
        // size passes.
        if (st.result.body.size() + n > st.maxBytes) {
            st.tooLarge = true;
            return 0;  // aborts the transfer
        }
        st.result.body.insert(st.result.body.end(), data, data + n);
        return n;
    };
    auto progress = +[](void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
        return static_cast<Sink*>(user)->s.cancel ? 1 : 0;
    };
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.totalSeconds);
    // Refuses a body whose announced length is too large; the write callback catches those that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Statuses of 400 and above become errors, so an error page is not taken for the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Without this the progress callback is not called and cancel would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK) return {};
    // Comes first because an abort from the write callback returns a general write error that
    // hides the reason.
    if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
    return curl_easy_strerror(code);
}

}  // namespace

WebClient::WebClient(std::string url, Limits limits)
    : url_(std::move(url)), state_(std::make_shared<State>()) {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    state_->maxBytes = limits.maxBytes;
    // The worker owns a share of the state, so it may finish after this client is gone.
    std::thread([state = state_, url = url_, limits] {
        const std::string error = Run(url, limits, *state);
        state->result.ok = error.empty();
        state->result.error = error;
        // A failed transfer may have left part of a body, which must not pass for a whole one.
        if (!state->result.ok) state->result.body.clear();
        // Must stay last: this atomic store makes the result written above visible to the thread
        // that reads done.
        state->done = true;
    }).detach();
}

WebClient::~WebClient() { state_->cancel = true; }

bool WebClient::done() const { return state_->done; }

const WebClient::Result& WebClient::result() const { return state_->result; }

}  // namespace tv

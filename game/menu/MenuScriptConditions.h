#pragma once
// Automation checks on the notification line and on the addresses opened in the browser:
//   notification "STRING" | notification none, url "STRING", and their state-dump sections.
namespace tv {
class ScriptRunner;
}

void AddMenuScriptConditions(tv::ScriptRunner& r);

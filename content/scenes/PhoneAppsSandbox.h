#pragma once
// A yard to try the phone's camera, gallery, music and internet apps, the scene
// "PhoneAppsSandbox": a stand-in player among a few shapes for the phone camera to look at, and
// a stand-in phone.
namespace tv {
class GameObject;
}

// The stand-in phone in the active scene: the panel "Phone" on a canvas of its own
// ("PhoneCanvas"), its six app screens (hidden) filled by BuildPhoneApps, and a row of app buttons
// ("Camera", "Galery", "Music", "Internet") with a close button "Close" + app name on each app, which
// stand in for the phone's router. Returns "Phone".
tv::GameObject* BuildStandInPhone();

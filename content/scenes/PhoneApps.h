#pragma once
// The phone's camera, gallery, music and internet apps: the content of their screens and the
// components that run them.
//
// Contract with the phone shell:
//  - `phone` is the object named "Phone". BuildPhoneApps adds to it PhoneCamera, PhoneGallery,
//    PhoneMusic and PhoneSearch (game/phone); their fields `photoCount` and `orderMusic` are read
//    on "Phone". They start with the object: the photo list and gallery, the stored song and
//    volume, the song's first start of the process and the 0.75 s progress tick need no call from
//    the shell.
//  - `screens` are the shell's six screens, empty named containers ("Camera", "PhotoCamera",
//    "Galery", "SelectedPhoto", "Music", "Internet") that the shell's router shows and hides;
//    the content is laid out by anchors, so it fits any screen size, below the top eighth, where
//    the shell puts each app's title and close button. "PhotoCamera" should be
//    drawn under "Camera" (the shutter and the last photo lie over the live view) and
//    "SelectedPhoto" over "Galery". Screens start hidden as the shell leaves them; the apps show
//    only "Galery" and "SelectedPhoto" (the last photo) and hide "Camera", "PhotoCamera" and
//    "SelectedPhoto".
//  - The close buttons of the apps are the shell's router buttons; the apps' own buttons are
//    "TakePhoto", "LastPhoto", "PhotoButton (0)" … "PhotoButton (6)" each with a "DeletePhoto",
//    "CloseSelectedPhoto", "PlayPauseButton", "NextMusic", "PreviousMusic", the sliders
//    "TimeMusicSlider" and "VolumeSlider", the text "SongNameText", the input "SearchingArea"
//    and the buttons "SearchButton", "FeelingLucky" and "YouTube".
//  - A world camera "PhoneCamera" is added at the root of the active scene; it draws only while
//    "PhotoCamera" is shown. The background music's object "AudioSource" is made if missing.
namespace tv {
class GameObject;
class Transform;
}  // namespace tv

struct PhoneAppScreens {
    tv::Transform* camera;
    tv::Transform* photoCamera;
    tv::Transform* galery;
    tv::Transform* selectedPhoto;
    tv::Transform* music;
    tv::Transform* internet;
};

void BuildPhoneApps(tv::GameObject* phone, const PhoneAppScreens& screens);

// Starts synthesising, on a worker, the song the music player will start with when the scene
// starts, if it starts one (BuildPhoneApps does so too). A scene that builds its phone last calls
// this first, so the song is made while the rest builds.
void MakeStartingSongAhead();

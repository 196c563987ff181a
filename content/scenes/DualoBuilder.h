#pragma once
// The phone's mini-game, built into three objects the caller made (the phone, or the
// DualoSandbox scene):
//
//   BuildDualo({games, dualoGame, dualoUi});
//
// - `games` ("Games"): a widget; it gets a RawImage showing the mini-game's camera picture (its
//   render texture), stretched over it. Best in a portrait frame (9 : 16).
// - `dualoGame` ("DualoGame"): the root of the mini-game's world. It must sit at the world's
//   origin, unturned and unscaled (a scene root, or under objects that are); it gets the managers
//   (`Managers` and the eight it publishes, the states, the 2D contact world) and, as children,
//   the camera, the road, the two cars, the bottom line, "Obstacles" and the two audio sources,
//   all at x - 10000. Its fields for `expect value`: `state`, `isGameActive`, `currentScore`,
//   `spawnInterval`, `obstacleSpeed`, `obstacleCount`, `highScore`, `totalScore`, `timeSpent`,
//   `numberOfGames`.
// - `dualoUi` ("DualoUI"): a widget laid over `games`; it gets the screens: "MainMenu",
//   "InGameUI", "DimPanel" and the holders of the popups "GameOver", "SettingsPopUp" and
//   "PlayerStatsPopUp", each stretched over it. Its labels are in the device's language.
//
// The three may be inactive when built: the mini-game wakes when "DualoGame" first shows and
// opens on its main menu; its pictures and sounds are made then, not with the phone. Hiding
// "DualoGame" ends a run in progress as a game over (so the play time and the run count stay
// true); GameManager::EndRunIfActive does the same on demand. While its objects are hidden the
// mini-game costs nothing.
namespace tv {
class Transform;
}

struct DualoScreens {
    tv::Transform* games;
    tv::Transform* dualoGame;
    tv::Transform* dualoUi;
};

void BuildDualo(const DualoScreens& screens);

#pragma once
// How a spline walker goes on at the end of its path.
enum class SplineWalkerMode { Once = 0, Loop = 1, PingPong = 2 };

#pragma once
// A car is known by the name of its template object, which ends in "_withDoor". Without that
// suffix it is the base name, which names the car's cover and lock marker in a garage.
#include <string>
#include <string_view>

namespace CarName {

inline constexpr std::string_view kSuffix = "_withDoor";

// The car name without its last nine characters ("Camaro" for "Camaro_withDoor").
inline std::string Base(std::string_view carName) {
    return std::string(
        carName.substr(0, carName.size() > kSuffix.size() ? carName.size() - kSuffix.size() : 0));
}
inline std::string Cloth(std::string_view carName) { return Base(carName) + "Cloth"; }
inline std::string Lock(std::string_view carName) { return Base(carName) + "Lock"; }
// The car a lock marker stands for: the marker's name without "Lock", plus the suffix.
inline std::string FromLock(std::string_view lockName) {
    return std::string(lockName.substr(0, lockName.size() > 4 ? lockName.size() - 4 : 0)) +
           std::string(kSuffix);
}

}  // namespace CarName

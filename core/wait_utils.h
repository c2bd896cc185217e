/*
 * Defines constant wait objects of fixed length for routines to await. Each is an inline static,
 * so the whole program has a single instance of it and no source file needs a definition. Because
 * they are const, a routine that needs another length must use another object rather than alter
 * one of these. In the names a "p" stands where the decimal point goes, so Wait0p25Secs lasts 0.25
 * seconds.
 */
#pragma once
#include "platform/engine/routine.h"

namespace Korvex::Core::Runtime::Utils {

// Wait objects shared by every routine, so that waiting allocates nothing:
//   co_await WaitUtils::Wait0p5Sec;
// All count scaled game time except WaitForFrame (the end of the current frame).
// Wait0p66Sec is 0.667 s and Wait1p3Sec is 1.333 s.
class WaitUtils {
  public:
    static inline const platform::WaitForEndOfFrame WaitForFrame{};
    // A timed wait of length zero, and so a different type from WaitForFrame, which takes no
    // length.
    static inline const platform::WaitForSeconds Wait0Sec{0.f};
    static inline const platform::WaitForSeconds Wait0p001Sec{0.001f};
    static inline const platform::WaitForSeconds Wait0p005Sec{0.005f};
    static inline const platform::WaitForSeconds Wait0p01Sec{0.01f};
    static inline const platform::WaitForSeconds Wait0p02Sec{0.02f};
    // The digits after "p" are decimals, so this is 0.015 and shorter than the 0.02 before it; the
    // list does not strictly rise.
    static inline const platform::WaitForSeconds Wait0p015Sec{0.015f};
    static inline const platform::WaitForSeconds Wait0p03Sec{0.03f};
    static inline const platform::WaitForSeconds Wait0p05Sec{0.05f};
    static inline const platform::WaitForSeconds Wait0p1Sec{0.1f};
    static inline const platform::WaitForSeconds Wait0p12Sec{0.12f};
    static inline const platform::WaitForSeconds Wait0p15Sec{0.15f};
    static inline const platform::WaitForSeconds Wait0p2Sec{0.2f};
    // The suffix is "Secs" here but "Sec" on the entries around it, so the name has to be looked
    // up rather than derived from the length.
    static inline const platform::WaitForSeconds Wait0p25Secs{0.25f};
    static inline const platform::WaitForSeconds Wait0p3Sec{0.3f};
    static inline const platform::WaitForSeconds Wait0p35Sec{0.35f};
    static inline const platform::WaitForSeconds Wait0p4Sec{0.4f};
    static inline const platform::WaitForSeconds Wait0p5Sec{0.5f};
    static inline const platform::WaitForSeconds Wait0p55Sec{0.55f};
    static inline const platform::WaitForSeconds Wait0p6Sec{0.6f};
    // Two thirds of a second to three places, 7 ms longer than the name suggests.
    static inline const platform::WaitForSeconds Wait0p66Sec{0.667f};
    static inline const platform::WaitForSeconds Wait0p7Sec{0.7f};
    static inline const platform::WaitForSeconds Wait0p8Sec{0.8f};
    static inline const platform::WaitForSeconds Wait0p9Sec{0.9f};
    static inline const platform::WaitForSeconds Wait1Sec{1.f};
    static inline const platform::WaitForSeconds Wait1p1Sec{1.1f};
    static inline const platform::WaitForSeconds Wait1p2Sec{1.2f};
    // Four thirds of a second to three places, 33 ms longer than the name suggests; together with
    // Wait0p66Sec it makes 2 seconds.
    static inline const platform::WaitForSeconds Wait1p3Sec{1.333f};
    static inline const platform::WaitForSeconds Wait1p4Sec{1.4f};
    static inline const platform::WaitForSeconds Wait1p5Sec{1.5f};
    static inline const platform::WaitForSeconds Wait1p533Sec{1.533f};
    static inline const platform::WaitForSeconds Wait1p6Sec{1.6f};
    static inline const platform::WaitForSeconds Wait1p7Sec{1.7f};
    static inline const platform::WaitForSeconds Wait1p8Sec{1.8f};
    static inline const platform::WaitForSeconds Wait1p9Sec{1.9f};
    static inline const platform::WaitForSeconds Wait2Secs{2.f};
    static inline const platform::WaitForSeconds Wait3Secs{3.f};
    static inline const platform::WaitForSeconds Wait3p5Secs{3.5f};
    static inline const platform::WaitForSeconds Wait4Secs{4.f};
    static inline const platform::WaitForSeconds Wait4p1Sec{4.1f};
    static inline const platform::WaitForSeconds Wait4p65Secs{4.65f};
    static inline const platform::WaitForSeconds Wait5Secs{5.f};
    static inline const platform::WaitForSeconds Wait8Secs{8.f};
    // The step of typewriter text.
    static inline const platform::WaitForSeconds Text{0.08f};
};

}  // namespace Korvex::Core::Runtime::Utils

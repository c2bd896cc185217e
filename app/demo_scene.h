#pragma once

namespace app {

// A scene that shows what the renderer and canvas can do: lit primitives and a compound model,
// a particle system, a floating damage number, and a canvas with a title, an icon, a filled bar
// and a radial fill. `breachpoint --demo` shows it; with --screenshot it is written as a PNG.
void BuildDemoScene();

}  // namespace app

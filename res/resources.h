#pragma once

// The game's numbered pictures (":/bitmap/<number>", the folder tree's icons also as ":/icon/<number>")
// and its move sound (":/wave/158") are compiled into the static library torvex_res. A static library
// drops the unreferenced resource data, so every program that uses them calls this once at start-up,
// before the first picture is loaded. Calling it again does nothing.
void torvexInitResources();

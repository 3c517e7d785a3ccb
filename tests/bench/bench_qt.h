#pragma once

// Qt for the benchmarks that draw or open windows: one application object for
// the whole run, made by the first benchmark that needs it.
namespace torvex::bench {

// Starts Qt (on the offscreen platform unless QT_QPA_PLATFORM says otherwise,
// at zoom 1), the platform layer and the compiled-in resources, once. Without
// XDG_RUNTIME_DIR it makes a private one in the temporary folder.
void startQt();

// Destroys the application object if one was made, and the runtime folder
// startQt made. The benchmark main calls it after the last benchmark: left to
// the exit handlers, the object would be destroyed after Qt's own statics and
// crash the program at exit.
void stopQt();

}  // namespace torvex::bench

// The run without a window: a fixed frame time, scripted input, and a screenshot drawn off
// screen by the software renderer.
#pragma once

namespace astro {

class Engine;
class InputRecorder;
class InputTimeline;
struct RunOptions;

/// How many frames the run lasts: --frames, --seconds at --fps, or (headless, neither given)
/// past the timeline's last event by two seconds, or ten seconds; -1 for a window until a quit.
long framesOfRun(const RunOptions& options, const InputTimeline* timeline);
/// Applies the timeline's events due at the engine's unscaled time; clicks press the scene's
/// active buttons and toggles by object name.
void applyTimeline(Engine& engine, InputTimeline& timeline);
/// Applies the timeline and notes the recording before each frame of the engine.
void driveScripts(Engine& engine, InputTimeline* timeline, InputRecorder* recorder);
/// Runs the frames; returns the exit code (1 when a screenshot was asked for and not taken).
int runHeadless(Engine& engine, const RunOptions& options, long frames);

}  // namespace astro

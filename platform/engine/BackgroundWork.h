#pragma once
// Jobs handed to worker threads (picture decodes, layout scans, skeleton
// reads) that have not finished there yet.
//
// The engine's own workers count their jobs here; nothing in the game waits
// on it. The desktop host holds the workers while a frame runs and waits for
// the count to reach zero between frames, so that on its virtual clock every
// background step takes exactly one frame however busy the machine is, and a
// scripted run sees the same scenes at the same times.
namespace engine {

class BackgroundWork {
 public:
  // A job was queued for a worker (any thread).
  static void begin();
  // A queued job finished on its worker, or was dropped (any thread). Its
  // results may still wait for the engine thread's next frame.
  static void end();
  static int inFlight();
  // Waits until no job is in flight, or `maxSeconds` of real time have passed.
  // True when nothing is in flight.
  static bool waitIdle(double maxSeconds);

  // While held, workers wait before they start a job (at most a few seconds,
  // so that a frame that waits for a worker itself is slowed, not stuck).
  static void holdWorkers(bool hold);
  // Called by a worker, holding no lock, before it starts a job.
  static void workerGate();
};

}  // namespace engine

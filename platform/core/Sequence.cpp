/*
 * Decides when a suspended sequence may go on. The wait functions stamp the current frame into a
 * SequenceWait, awaiting it moves it into the promise, and pollSequence resumes the routine once
 * isDue accepts that wait. A sequence awaiting another is polled through to its child, so polling
 * the outermost handle drives the chain.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Engine.h"

namespace bh {

namespace {
SequenceWait makeWait(SequenceWait::Kind kind, double until = 0) {
  SequenceWait w;
  w.kind = kind;
  w.until = until;
  w.frame = Engine::current().time().frameCount;
  return w;
}

bool isDue(Sequence::promise_type& p, SequenceStage stage, double now, uint64_t frame) {
  using K = SequenceWait::Kind;
  const SequenceWait& w = p.wait;
  // A wait begun in frame 10 is first due in the update of frame 11, even for waitSeconds(0).
  bool laterFrame = stage == SequenceStage::Update && frame > w.frame;
  switch (w.kind) {
    case K::None: return stage == SequenceStage::Update;
    case K::Seconds: return laterFrame && now + 1e-9 >= w.until;
    case K::NextFrame: return laterFrame;
    case K::EndOfFrame: return stage == SequenceStage::EndOfFrame;
    case K::Until: return laterFrame && w.predicate();
    case K::Child:
      // When the child finishes in this poll, the parent goes on in the same one.
      if (p.child && !pollSequence(p.child, stage, now, frame)) return false;
      if (p.child) p.child.destroy();
      p.child = {};
      return true;
  }
  return false;
}
}  // namespace

WaitAwaiter waitSeconds(float seconds) {
  return {makeWait(SequenceWait::Kind::Seconds, Engine::current().time().time + seconds)};
}
WaitAwaiter nextFrame() { return {makeWait(SequenceWait::Kind::NextFrame)}; }
WaitAwaiter endOfFrame() { return {makeWait(SequenceWait::Kind::EndOfFrame)}; }
WaitAwaiter waitUntil(std::function<bool()> predicate) {
  SequenceWait w = makeWait(SequenceWait::Kind::Until);
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

bool pollSequence(Sequence::Handle h, SequenceStage stage, double now, uint64_t frame) {
  if (h.done()) return true;
  auto& p = h.promise();
  if (!isDue(p, stage, now, frame)) return false;
  // Cleared before resuming, because the routine's next co_await writes its new wait here.
  p.wait = {};
  h.resume();
  return h.done();
}

}  // namespace bh

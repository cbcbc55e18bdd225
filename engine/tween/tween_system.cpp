/*
 * Runs a world's tweens and sequences from a pool of records that handles name by slot and
 * generation. update advances the top-level records and takes each through goTo and renderAt; a
 * sequence goes on through movePlayhead and driveChild, back into goTo for its children. User
 * callbacks can run at many of these steps, so a kill only marks the record dead, the steps report
 * a death by returning false, and recycle frees the slots after the pass. Handle calls enter
 * through Access, which finds the owning system and refuses control of nested records.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/value_cores.h"

namespace zk::tween {
namespace {

// Splits a slot number into chunk and index: slot 130 is record 2 of chunk 2.
constexpr size_t kChunkSize = 64;
// Items a sequence's timeline holds without growing (the game's pulses and pops have two or three).
constexpr size_t kSequenceItemsReserved = 4;
// Reaching the end within this is reaching it: frame deltas summed in floating point fall just short.
constexpr double kEndSlack = 1e-6;
// A frame that spans more cycles of a sequence than this renders only the last ones.
constexpr int kMaxCyclesPerUpdate = 8;

std::shared_ptr<spdlog::logger> logger() { return log::get("tween"); }

// Systems of every live world, so a handle finds its tween wherever it lives.
std::vector<TweenSystem*>& liveSystems() {
  // The list has no lock, though the generation counter is atomic: worlds must not come or go on
  // one thread while another uses a handle.
  static std::vector<TweenSystem*> systems;
  return systems;
}

// One counter serves all worlds, so until it wraps, an id issued by one system matches no record
// of another; Access::find relies on this. Zero marks a free slot, so the counter steps over it.
uint32_t nextGeneration() {
  static std::atomic<uint32_t> next{1};
  uint32_t g = next.fetch_add(1);
  return g != 0 ? g : next.fetch_add(1);
}

}  // namespace

// Chunks are held by pointer and stay until the system goes, so a TweenRecord& remains valid when
// a callback makes tweens and chunks_ grows. Much of the code below keeps such a reference across
// callbacks.
struct TweenSystem::Chunk {
  std::array<TweenRecord, kChunkSize> records;
};

TweenSystem::TweenSystem(World& world) : world_(world) { liveSystems().push_back(this); }

TweenSystem::~TweenSystem() {
  // Callbacks are dropped, never fired; a capture's destructor that touches a handle finds nothing.
  std::erase(liveSystems(), this);
  chunks_.clear();
}

TweenSystem* TweenSystem::current() {
  World* w = World::current();
  if (!w) {
    logger()->error("no current world: the tween is not made");
    return nullptr;
  }
  return &w->system<TweenSystem>();
}

Random& TweenSystem::random() const { return world_.random(); }

TweenRecord& TweenSystem::rec(uint32_t slot) const { return chunks_[slot / kChunkSize]->records[slot % kChunkSize]; }

// A record killed but not yet recycled still matches, so callers test alive themselves. Generation
// 0 is turned away first because it would match any free slot.
TweenRecord* TweenSystem::find(TweenId id) const {
  if (id.generation == 0 || id.slot >= chunks_.size() * kChunkSize) return nullptr;
  TweenRecord& r = rec(id.slot);
  return r.generation == id.generation ? &r : nullptr;
}

TweenId TweenSystem::allocate(bool isSequence) {
  if (free_.empty()) {
    auto first = uint32_t(chunks_.size() * kChunkSize);
    chunks_.push_back(std::make_unique<Chunk>());
    // Any slot may come back as a sequence: its timeline gets room up front, so a slot first used as a
    // sequence late in a session allocates nothing.
    for (TweenRecord& r : chunks_.back()->records) r.items.reserve(kSequenceItemsReserved);
    size_t capacity = chunks_.size() * kChunkSize;
    // Killing and recycling must not allocate either.
    free_.reserve(capacity);
    dying_.reserve(capacity);
    active_.reserve(capacity);
    // Pushed highest first, so pop_back hands out the lowest: a first chunk gives 0, then 1, then
    // 2.
    for (size_t i = kChunkSize; i-- > 0;) free_.push_back(first + uint32_t(i));
  }
  uint32_t slot = free_.back();
  free_.pop_back();
  TweenRecord& r = rec(slot);
  r.generation = nextGeneration();
  r.alive = true;
  r.isSequence = isSequence;
  // A sequence's ease warps its whole timeline, so the default there is an even run.
  r.ease = isSequence ? Ease::Linear : Ease::OutQuad;
  active_.push_back(slot);
  return {slot, r.generation};
}

Tween TweenSystem::make(std::unique_ptr<TweenCore> core, float duration) {
  TweenId id = allocate(false);
  TweenRecord& r = rec(id.slot);
  r.core = std::move(core);
  // Zero, negative, infinite and NaN durations all become 0; renderAt then applies progress 1 at
  // the first update past the delay.
  r.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
  return Tween(id);
}

Tween TweenSystem::to(Function<float()> get, Function<void(float)> set, float end, float duration) {
  return make(std::make_unique<LerpCore<float>>(std::move(get), std::move(set), end), duration);
}
Tween TweenSystem::to(Function<Vector2()> get, Function<void(Vector2)> set, Vector2 end, float duration) {
  return make(std::make_unique<LerpCore<Vector2>>(std::move(get), std::move(set), end), duration);
}
Tween TweenSystem::to(Function<Vector3()> get, Function<void(Vector3)> set, Vector3 end, float duration) {
  return make(std::make_unique<LerpCore<Vector3>>(std::move(get), std::move(set), end), duration);
}
Tween TweenSystem::to(Function<Color()> get, Function<void(Color)> set, Color end, float duration) {
  return make(std::make_unique<LerpCore<Color>>(std::move(get), std::move(set), end), duration);
}
Tween TweenSystem::rotationTo(Function<Quaternion()> get, Function<void(Quaternion)> set, Vector3 endEuler,
                              float duration) {
  return make(std::make_unique<EulerRotationCore>(std::move(get), std::move(set), endEuler), duration);
}
Tween TweenSystem::alphaTo(Function<Color()> get, Function<void(Color)> set, float endAlpha, float duration) {
  return make(std::make_unique<AlphaCore>(std::move(get), std::move(set), endAlpha), duration);
}
Tween TweenSystem::value(float from, float to, float duration, Function<void(float)> onValue) {
  return make(std::make_unique<ValueCore>(from, to, std::move(onValue)), duration);
}

// The new sequence has length 0. Left empty it completes on its first update, so its items must be
// in before then.
Sequence TweenSystem::sequence() { return Sequence(allocate(true)); }

// A second call does nothing, which lets kill paths overlap, as when a completion auto-kills and
// the caller then marks the record too. Callbacks stay in place until recycle, since one of them
// may be on the call stack.
void TweenSystem::markDead(uint32_t slot) {
  TweenRecord& r = rec(slot);
  if (!r.alive) return;
  r.alive = false;
  dying_.push_back(slot);
  activeDirty_ = true;
  for (const SequenceItem& it : r.items)
    if (it.slot != kNoSlot) markDead(it.slot);
}

void TweenSystem::recycle() {
  if (activeDirty_) {
    // Done here and not in markDead because update walks active_ by index, and erasing during the
    // pass would shift entries under it. Nested records leave too, as their sequence drives them.
    std::erase_if(active_, [this](uint32_t slot) {
      const TweenRecord& r = rec(slot);
      return !r.alive || r.nested;
    });
    activeDirty_ = false;
  }
  // Index loop: a capture's destructor may kill more tweens.
  for (size_t i = 0; i < dying_.size(); i++) {
    uint32_t slot = dying_[i];
    TweenRecord& r = rec(slot);
    // The timeline is taken out so that the reset does not free its storage. The reset also
    // returns the generation to 0, after which old handles no longer match.
    std::vector<SequenceItem> items = std::move(r.items);
    r = TweenRecord{};
    items.clear();
    r.items = std::move(items);  // a recycled sequence reuses its timeline's storage
    free_.push_back(slot);
  }
  dying_.clear();
}

void TweenSystem::tweenPass() { update(world_.time().deltaTime, world_.time().unscaledDeltaTime); }

void TweenSystem::update(float deltaTime, float unscaledDeltaTime) {
  if (updating_) return;  // a callback stepping the system again
  updating_ = true;
  // Tweens made by callbacks during the pass are appended and wait for the next frame.
  size_t n = active_.size();
  for (size_t i = 0; i < n; i++) {
    uint32_t slot = active_[i];
    TweenRecord& r = rec(slot);
    if (!r.alive || r.nested || r.paused || r.completed) continue;
    if (r.targetGone()) {
      markDead(slot);
      continue;
    }
    double step = double(r.unscaled ? unscaledDeltaTime : deltaTime) * double(r.timeScale);
    // Written this way round to catch NaN as well. A negative time scale holds the tween still and
    // does not play it backwards.
    if (!(step > 0)) step = 0;
    if (r.delayElapsed < r.delay) {
      r.delayElapsed += step;
      if (r.delayElapsed < r.delay) continue;
      // The part of the frame left after the delay goes into play: with delay 0.5, 0.4 elapsed and
      // a step of 0.25, the tween begins 0.15 in.
      step = r.delayElapsed - r.delay;
      r.delayElapsed = r.delay;
    }
    double pos = r.position + step;
    // With a total of 1, position 0.9999995 already counts as the end. An endless tween gets there
    // only through completeRecord.
    bool atEnd = !r.endless() && pos >= r.total() - kEndSlack;
    r.completed = atEnd;  // before the last update callback, so completing from it does not recurse
    if (!goTo(slot, pos, atEnd)) continue;
    if (atEnd) finish(slot);
  }
  updating_ = false;
  recycle();
}

// The callback may kill the record itself, hence the alive test. With autoKill off the record
// stays alive and completed, and update passes over it.
void TweenSystem::finish(uint32_t slot) {
  TweenRecord& r = rec(slot);
  if (r.onComplete) r.onComplete();
  if (r.alive && r.autoKill) markDead(slot);
}

// Skips what is left of the delay and jumps to the end. A tween that had not started still
// captures its start value in goTo. completed is set before goTo, so a complete call from the
// update callback returns at once.
void TweenSystem::completeRecord(uint32_t slot) {
  TweenRecord& r = rec(slot);
  if (!r.alive || r.completed) return;
  if (r.targetGone()) {
    markDead(slot);
    return;
  }
  r.delayElapsed = r.delay;
  r.completed = true;
  if (goTo(slot, r.position, true)) finish(slot);
}

bool TweenSystem::goTo(uint32_t slot, double pos, bool atEnd) {
  TweenRecord& r = rec(slot);
  if (r.targetGone()) {
    markDead(slot);
    return false;
  }
  // Set before begin, which may run the user's getter: from here on a sequence takes no more
  // items, and delay and relative are fixed. The getter may also kill the tween, hence the alive
  // test.
  if (!r.started) {
    r.started = true;
    if (r.core) r.core->begin(r.relative);
    if (!r.alive) return false;
  }
  const double d = r.duration;
  int cycle = 0;
  double local = 0;
  if (d <= 0) {
    pos = 0;
  } else if (atEnd) {
    // The end is the last cycle in full, not the start of one after it: 3 loops of 2 seconds give
    // cycle 2, local 2, position 6. If that last cycle is an odd yoyo one, it renders the start
    // value.
    cycle = r.endless() ? r.cycle : std::max(r.loops, 1) - 1;
    local = d;
    pos = d * (cycle + 1);
  } else {
    // Length 2 and position 5 give cycle 2, local 1. The cap of 1e9 below keeps the conversion to
    // int in range for an endless tween.
    double c = std::floor(std::max(pos, 0.0) / d);
    if (!r.endless() && c >= std::max(r.loops, 1)) {
      cycle = std::max(r.loops, 1) - 1;
      local = d;
    } else {
      cycle = int(std::min(c, 1e9));
      local = std::clamp(pos - c * d, 0.0, d);
    }
  }
  r.position = pos;

  bool quiet = false;
  if (cycle > r.cycle) {
    // A plain tween can jump to its new value, but the cycles a sequence crosses hold callbacks
    // and children, so it steps through them.
    if (r.isSequence) {
      if (!renderAt(slot, r.cycle, d, true)) return false;  // finish the cycle the playhead was in
      // In a restarting sequence going from cycle 0 to 20 this starts at 12: cycles 1 to 11 are
      // dropped with their callbacks, 12 to 19 are played whole, and 20 is left to the render
      // below.
      int next = std::max(r.cycle + 1, cycle - kMaxCyclesPerUpdate);
      for (int k = next; k <= cycle; k++) {
        r.cycle = k;
        if (r.loopType == LoopType::Restart) rewind(slot);
        if (!r.alive) return false;
        if (k < cycle && !renderAt(slot, k, d, true)) return false;
      }
    }
    r.cycle = cycle;
  } else if (cycle < r.cycle) {
    // Driven backwards across cycles by a yoyo parent: jump there without firing callbacks.
    r.cycle = cycle;
    quiet = true;
  }
  if (!renderAt(slot, cycle, local, !quiet)) return false;
  // Runs once per call however many cycles were crossed, and after a sequence has placed its
  // children.
  if (r.onUpdate) r.onUpdate();
  if (r.targetGone()) {  // the callback destroyed it: nothing more may reach the target
    markDead(slot);
    return false;
  }
  return r.alive;
}

bool TweenSystem::renderAt(uint32_t slot, int cycle, double local, bool fireCallbacks) {
  TweenRecord& r = rec(slot);
  if (r.targetGone()) {
    markDead(slot);
    return false;
  }
  const double d = r.duration;
  // Odd yoyo cycles mirror the time: with length 2, local 0.5 plays as 1.5. The ease is applied
  // after the mirroring, so the way back retraces the way out.
  double play = (r.loopType == LoopType::Yoyo && (cycle & 1)) ? d - local : local;
  if (!r.isSequence) {
    if (r.core) r.core->apply(d > 0 ? float(play / d) : 1.0f, r.easeCurve());
    return r.alive;
  }
  double head = play;
  // With length 4, an ease that gives 0.75 at halfway puts the playhead at 3. An ease that dips
  // moves it backwards for a while, and overshoot is clamped for each child in movePlayhead.
  if (d > 0 && (r.ease != Ease::Linear || r.customEase)) head = double(r.easeCurve()(float(play / d))) * d;
  bool ok = movePlayhead(slot, r.playhead, head, fireCallbacks);
  r.playhead = head;
  return ok && r.alive;
}

// Items are walked in the order they were added, not by time, and in reverse when going back, so
// that among children writing the same value the earlier one then has the last word. fireCallbacks
// governs the timeline's own callbacks; a child's completion goes by completeFired.
bool TweenSystem::movePlayhead(uint32_t slot, double from, double to, bool fireCallbacks) {
  TweenRecord& r = rec(slot);
  const bool forward = to >= from;
  const size_t n = r.items.size();  // fixed once the sequence has started
  for (size_t k = 0; k < n; k++) {
    SequenceItem& it = r.items[forward ? k : n - 1 - k];
    if (it.slot == kNoSlot) {
      // Open at from and closed at to, so stopping exactly on a callback fires it once: moving 0.4
      // to 0.5 fires one at 0.5, and 0.5 to 0.6 does not repeat it.
      bool passed = forward ? (from < it.start && it.start <= to) : (to <= it.start && it.start < from);
      if (passed && fireCallbacks && it.callback) {
        it.callback();
        if (!r.alive) return false;
      }
      continue;
    }
    TweenRecord& c = rec(it.slot);
    if (!c.alive) continue;
    // Driving the child now could capture its start value before earlier items have changed that
    // value.
    if (c.childLocal < 0 && to < it.start) continue;  // not reached yet
    // A frame that overshoots still lands the child on its end: start 1, span 2 and playhead 5
    // give local 2.
    double local = std::clamp(to - it.start, 0.0, it.span);
    if (local == c.childLocal) continue;  // nothing to redo: leaves later writes alone
    driveChild(it.slot, local);
    if (!r.alive) return false;
  }
  return true;
}

// local counts from the item's start and includes the child's delay: with delay 0.5, local 0.75 is
// position 0.25. The child's own pause, time scale and unscaled flags are not read, as the
// sequence's clock drives it. completed is left unset, so a looping parent can play the child
// again.
bool TweenSystem::driveChild(uint32_t slot, double local) {
  TweenRecord& c = rec(slot);
  if (c.targetGone()) {
    markDead(slot);
    return false;
  }
  c.childLocal = local;
  double pos = local - c.delay;
  if (pos < 0) {
    // Still in its delay, with nothing captured yet. A child that has started and is taken back
    // this far is put at its start value instead.
    if (!c.started) return true;
    pos = 0;
  }
  bool atEnd = c.duration <= 0 || pos >= c.total() - kEndSlack;
  if (!goTo(slot, pos, atEnd)) return false;
  if (!atEnd) {
    // Leaving the end arms the completion callback again; resting there does not repeat it.
    c.completeFired = false;
  } else if (!c.completeFired) {
    c.completeFired = true;
    if (c.onComplete) c.onComplete();
  }
  return c.alive;
}

// Puts the children back to their start before a restart, last first, so the earliest has the last
// word on a shared value. Start values are not captured anew, because started stays set. Update
// callbacks of the children run here and may kill the sequence.
void TweenSystem::rewind(uint32_t slot) {
  TweenRecord& r = rec(slot);
  for (size_t k = r.items.size(); k-- > 0;) {
    const SequenceItem& it = r.items[k];
    if (it.slot == kNoSlot) continue;
    const TweenRecord& c = rec(it.slot);
    if (!c.alive || c.childLocal <= 0) continue;
    driveChild(it.slot, 0);
    if (!r.alive) return;
  }
  r.playhead = -1;
}

void TweenSystem::addItem(uint32_t seqSlot, TweenId child, double start) {
  TweenRecord& s = rec(seqSlot);
  TweenRecord& c = rec(child.slot);
  if (c.loops < 0) {
    logger()->warn("an endless tween inside a sequence plays one cycle");
    c.loops = 1;
  }
  // The span is fixed here and holds because control refuses the setters on a nested tween. Delay
  // 0.5 and two loops of 1 second give 2.5; starting at 1, that makes the sequence at least 3.5
  // long.
  double span = c.delay + c.total();
  s.items.push_back({child.slot, start, span, {}});
  c.nested = true;
  c.parent = seqSlot;
  c.childLocal = -1;
  s.duration = std::max(s.duration, start + span);
  s.lastItemStart = start;
  activeDirty_ = true;
}

int TweenSystem::killTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  const ObjectLife* life = target->life().get();
  int killed = 0;
  // Index loop over the pool: completion callbacks may make tweens (records never move).
  for (size_t slot = 0; slot < chunks_.size() * kChunkSize; slot++) {
    TweenRecord& r = rec(uint32_t(slot));
    if (!r.alive || r.target.get() != life) continue;
    killed++;
    // An inner tween is killed without being completed, since its sequence drives it. markDead
    // below does nothing if completing has already auto-killed the tween.
    if (complete && !r.nested) completeRecord(uint32_t(slot));
    markDead(uint32_t(slot));
  }
  return killed;
}

// Inner tweens are neither visited nor counted: markDead takes them along with their sequence.
int TweenSystem::killAll(bool complete) {
  int killed = 0;
  for (size_t slot = 0; slot < chunks_.size() * kChunkSize; slot++) {
    TweenRecord& r = rec(uint32_t(slot));
    if (!r.alive || r.nested) continue;
    killed++;
    if (complete) completeRecord(uint32_t(slot));
    markDead(uint32_t(slot));
  }
  return killed;
}

// Paused tweens count, and so do finished ones kept alive with autoKill off.
bool TweenSystem::isTweening(const Object* target) const {
  if (!target) return false;
  const ObjectLife* life = target->life().get();
  for (size_t slot = 0; slot < chunks_.size() * kChunkSize; slot++) {
    const TweenRecord& r = rec(uint32_t(slot));
    if (r.alive && r.target.get() == life) return true;
  }
  return false;
}

int TweenSystem::aliveCount() const {
  int n = 0;
  for (size_t slot = 0; slot < chunks_.size() * kChunkSize; slot++) n += rec(uint32_t(slot)).alive ? 1 : 0;
  return n;
}

// Handle operations: find the record in whichever live system holds it.
struct TweenSystem::Access {
  TweenSystem* sys = nullptr;
  TweenRecord* r = nullptr;
  uint32_t slot = 0;

  static Access find(TweenId id) {
    for (TweenSystem* s : liveSystems())
      if (TweenRecord* r = s->find(id)) return {s, r, id.slot};
    return {};
  }
  // An alive record that may be controlled; inner tweens of sequences are refused.
  static Access control(TweenId id, const char* op) {
    Access a = find(id);
    // No warning for a dead handle: with auto-kill, handles ordinarily outlive their tweens.
    if (!a.r || !a.r->alive) return {};
    if (a.r->nested) {
      logger()->warn("{} on a tween inside a sequence is ignored: the sequence drives it", op);
      return {};
    }
    return a;
  }
  // Going through control also refuses a sequence that is itself nested, so two sequences cannot
  // come to contain each other.
  static Access openSequence(TweenId id, const char* op) {
    Access a = control(id, op);
    if (!a.r) return {};
    if (!a.r->isSequence) {
      logger()->warn("{}: the handle is not a sequence", op);
      return {};
    }
    if (a.r->started) {
      logger()->warn("{}: the sequence has started; items are added before its first update", op);
      return {};
    }
    return a;
  }
  // A tween that may join the sequence `seq`: alive, of the same world, not started, not in a sequence.
  static bool adoptable(const Access& seq, TweenId child, const char* op) {
    TweenRecord* c = seq.sys->find(child);
    if (!c || !c->alive) {
      logger()->warn("{}: the tween is dead or of another world", op);
      return false;
    }
    if (c == seq.r || c->nested || c->started) {
      logger()->warn("{}: the tween is already playing or in a sequence", op);
      return false;
    }
    return true;
  }
  static void addChild(TweenId seq, TweenId child, const char* op, int where, double at) {
    Access s = openSequence(seq, op);
    if (!s.r || !adoptable(s, child, op)) return;
    // 0 starts after everything so far, 1 together with the latest item, 2 at the given time.
    // After a single 2 second tween, append starts at 2 and join at 0.
    double start = where == 0 ? s.r->duration : where == 1 ? s.r->lastItemStart : std::max(at, 0.0);
    s.sys->addItem(s.slot, child, start);
  }
  static void addCallback(TweenId seq, double at, Function<void()> fn, const char* op) {
    Access s = openSequence(seq, op);
    if (!s.r) return;
    at = std::max(at, 0.0);
    s.r->items.push_back({kNoSlot, at, 0, std::move(fn)});
    s.r->duration = std::max(s.r->duration, at);
    s.r->lastItemStart = at;
  }
  void kill(bool complete) const {
    if (complete) sys->completeRecord(slot);
    sys->markDead(slot);
  }
  void complete() const { sys->completeRecord(slot); }
  // An inner tween plays only while the sequences above it do. A tween waiting out its delay
  // counts as playing.
  static bool playing(const TweenSystem& sys, const TweenRecord& r) {
    if (!r.alive || r.paused || r.completed) return false;
    return !r.nested || playing(sys, sys.rec(r.parent));
  }
};

namespace detail {
using A = TweenSystem::Access;

bool isAlive(TweenId id) {
  A a = A::find(id);
  return a.r && a.r->alive;
}
bool isPlaying(TweenId id) {
  A a = A::find(id);
  return a.r && A::playing(*a.sys, *a.r);
}
// Outside the tween's own callbacks this needs autoKill off, since otherwise the record dies on
// completing.
bool isComplete(TweenId id) {
  A a = A::find(id);
  return a.r && a.r->alive && a.r->completed;
}
float duration(TweenId id) {
  A a = A::find(id);
  return a.r && a.r->alive ? float(a.r->duration) : 0.0f;
}
// Runs over all cycles and leaves out the delay, whereas duration gives a single cycle.
float elapsed(TweenId id) {
  A a = A::find(id);
  return a.r && a.r->alive ? float(a.r->position) : 0.0f;
}
float timeScale(TweenId id) {
  A a = A::find(id);
  return a.r && a.r->alive ? a.r->timeScale : 1.0f;
}
void kill(TweenId id, bool complete) {
  if (A a = A::control(id, "kill"); a.r) a.kill(complete);
}
void complete(TweenId id) {
  if (A a = A::control(id, "complete"); a.r) a.complete();
}
void pause(TweenId id) {
  if (A a = A::control(id, "pause"); a.r) a.r->paused = true;
}
void play(TweenId id) {
  if (A a = A::control(id, "play"); a.r) a.r->paused = false;
}
void setEase(TweenId id, Ease ease) {
  A a = A::control(id, "setEase");
  if (!a.r) return;
  a.r->ease = ease != Ease::Unset ? ease : (a.r->isSequence ? Ease::Linear : Ease::OutQuad);
  // easeCurve passes on a custom curve whenever one is set, so choosing a named ease has to clear
  // it.
  a.r->customEase = nullptr;
}
void setEase(TweenId id, EaseFunction ease) {
  if (A a = A::control(id, "setEase"); a.r) a.r->customEase = std::move(ease);
}
void setDelay(TweenId id, float seconds) {
  A a = A::control(id, "setDelay");
  if (!a.r) return;
  if (a.r->started) {
    logger()->warn("setDelay after the first update is ignored");
    return;
  }
  a.r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
void setLoops(TweenId id, int loops, LoopType type) {
  A a = A::control(id, "setLoops");
  if (!a.r) return;
  // A count of 0 plays once; a negative one is endless.
  a.r->loops = loops < 0 ? -1 : std::max(loops, 1);
  a.r->loopType = type;
}
void setTimeScale(TweenId id, float scale) {
  if (A a = A::control(id, "setTimeScale"); a.r) a.r->timeScale = std::isfinite(scale) ? scale : 0.0f;
}
void setUnscaledTime(TweenId id, bool unscaled) {
  if (A a = A::control(id, "setUnscaledTime"); a.r) a.r->unscaled = unscaled;
}
void setRelative(TweenId id, bool relative) {
  A a = A::control(id, "setRelative");
  if (!a.r) return;
  if (a.r->started) {
    logger()->warn("setRelative after the first update is ignored");
    return;
  }
  a.r->relative = relative;
}
void setAutoKill(TweenId id, bool autoKill) {
  if (A a = A::control(id, "setAutoKill"); a.r) a.r->autoKill = autoKill;
}
void setTarget(TweenId id, const Object* target) {
  // Shares the life record, not the object, which is how targetGone can tell that the object has
  // ended. Null unbinds the tween.
  if (A a = A::control(id, "setTarget"); a.r) a.r->target = target ? target->life() : nullptr;
}
void onUpdate(TweenId id, Function<void()> fn) {
  if (A a = A::control(id, "onUpdate"); a.r) a.r->onUpdate = std::move(fn);
}
void onComplete(TweenId id, Function<void()> fn) {
  if (A a = A::control(id, "onComplete"); a.r) a.r->onComplete = std::move(fn);
}

void append(TweenId seq, TweenId child) { A::addChild(seq, child, "append", 0, 0); }
void join(TweenId seq, TweenId child) { A::addChild(seq, child, "join", 1, 0); }
void insert(TweenId seq, float atSeconds, TweenId child) { A::addChild(seq, child, "insert", 2, atSeconds); }
void appendInterval(TweenId seq, float seconds) {
  A s = A::openSequence(seq, "appendInterval");
  if (!s.r) return;
  // A join after this starts with the interval, an append after it: length 2 plus an interval of 1
  // puts them at 2 and 3.
  s.r->lastItemStart = s.r->duration;
  if (std::isfinite(seconds) && seconds > 0) s.r->duration += seconds;
}
void appendCallback(TweenId seq, Function<void()> fn) {
  A s = A::openSequence(seq, "appendCallback");
  // Opened here just to read the current length; addCallback repeats the checks itself.
  if (s.r) A::addCallback(seq, s.r->duration, std::move(fn), "appendCallback");
}
void insertCallback(TweenId seq, float atSeconds, Function<void()> fn) {
  A::addCallback(seq, std::isfinite(atSeconds) ? atSeconds : 0.0, std::move(fn), "insertCallback");
}

}  // namespace detail
}  // namespace zk::tween

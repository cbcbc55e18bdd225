// Synchronous delivery survives handlers that subscribe, unsubscribe or destroy what owns the source.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/reactive/every_frame_watch.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

class ReentrantDeliveryTest : public testing::WorldFixture {};

// What the handlers of one test share. Handlers capture only a pointer to it, so std::function keeps them
// inline, where moving the observer list would move a handler that is running.
struct Board {
  rx::Subject<int> subject;
  std::vector<std::pair<int, int>> got;  // (observer, value)
  std::vector<rx::Subscription> subs;
};

void record(Board* b, int who, int value) { b->got.push_back({who, value}); }

TEST_F(ReentrantDeliveryTest, ObserversAddedDuringADeliveryGetTheNextValue) {
  Board b;
  for (int i = 0; i < 3; i++)
    b.subs.push_back(b.subject.subscribe([p = &b](const int& v) {
      // Enough new observers to move the list, then this handler reads its capture again.
      if (v == 1)
        for (int k = 0; k < 8; k++) p->subs.push_back(p->subject.subscribe([p](const int& w) { record(p, 9, w); }));
      record(p, 0, v);
    }));
  b.subject.onNext(1);
  EXPECT_EQ(b.got.size(), 3u);  // none of the 24 new observers heard 1
  b.got.clear();
  b.subject.onNext(2);
  EXPECT_EQ(b.got.size(), 27u);
}

TEST_F(ReentrantDeliveryTest, AHandlerMayUnsubscribeItselfOrOthers) {
  Board b;
  b.subs.push_back(b.subject.subscribe([p = &b](const int& v) {
    record(p, 0, v);
    p->subs[0].dispose();  // itself
    p->subs[1].dispose();  // the next one: it does not hear this value either
  }));
  b.subs.push_back(b.subject.subscribe([p = &b](const int& v) { record(p, 1, v); }));
  b.subs.push_back(b.subject.subscribe([p = &b](const int& v) { record(p, 2, v); }));
  b.subject.onNext(1);
  b.subject.onNext(2);
  EXPECT_EQ(b.got, (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {2, 2}}));
  EXPECT_EQ(b.subject.observerCount(), 1u);
}

TEST_F(ReentrantDeliveryTest, AValueSetFromAHandlerSupersedesTheOneBeingDelivered) {
  rx::ReactiveProperty<int> p(1);
  std::vector<int> a, b;
  auto subA = p.subscribe([&](const int& v) {
    a.push_back(v);
    if (v == 2) p.setValue(3);
  });
  auto subB = p.subscribe([&](const int& v) { b.push_back(v); });
  p.setValue(2);
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b, (std::vector<int>{1, 3}));  // never the stale 2, and 3 only once
}

// A component that owns sources, as game components own their streams.
struct Emitter : Component {
  rx::Subject<int> subject;
  rx::ReactiveProperty<int> property{7};
};

TEST_F(ReentrantDeliveryTest, AHandlerMayDestroyTheSourcesOwner) {
  enum class Source { Subject, PropertyChange, PropertyFirstValue };
  for (Source source : {Source::Subject, Source::PropertyChange, Source::PropertyFirstValue}) {
    SCOPED_TRACE(int(source));
    GameObject* go = make("emitter");
    auto* e = go->addComponent<Emitter>();
    std::vector<int> got;
    auto handler = [&, w = &world(), go](const int& v) {
      got.push_back(v);
      if (source != Source::PropertyChange || v == 8) w->destroyImmediate(go);  // frees the source outside a frame
    };
    std::vector<rx::Subscription> subs;
    auto later = [&](const int& v) { got.push_back(-v); };
    if (source == Source::Subject) {
      subs.push_back(e->subject.subscribe(handler));
      subs.push_back(e->subject.subscribe(later));
      e->subject.onNext(1);
      EXPECT_EQ(got, (std::vector<int>{1}));  // the source went with its owner: nobody else hears
    } else if (source == Source::PropertyChange) {
      subs.push_back(e->property.subscribe(handler));
      subs.push_back(e->property.subscribe(later));
      e->property.setValue(8);
      EXPECT_EQ(got, (std::vector<int>{7, -7, 8}));
    } else {
      subs.push_back(e->property.subscribe(handler));  // the current value is handed over inside subscribe
      EXPECT_EQ(got, (std::vector<int>{7}));
    }
    EXPECT_EQ(world().find("emitter"), nullptr);
  }
}

TEST_F(ReentrantDeliveryTest, AWatchMayDestroyItsOwnerFromItsFirstValue) {
  struct Host : Component {};
  GameObject* go = make("host");
  int calls = 0;
  auto sub = rx::everyFrameValueChanged<int>(
      go->addComponent<Host>(), [] { return 1; },
      [&, w = &world(), go](const int&) {
        calls++;
        w->destroyImmediate(go);
      });
  step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(sub.isActive());
}

}  // namespace
}  // namespace zk

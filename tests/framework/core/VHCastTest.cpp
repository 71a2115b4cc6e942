// The cached cast answers as dynamic_cast does, per dynamic type, also while
// an object is being made or destroyed.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/VHCast.h"

namespace {

struct Root {
  virtual ~Root() = default;
};
struct Mixin {
  virtual ~Mixin();
  Mixin();
  Root* seenInMaking = nullptr;
  Root* seenInEnding = nullptr;
};
struct Plain : Root {};
struct Both : Root, Mixin {};
struct MixinFirst : Mixin, Root {};
struct Deeper : Both {
  int extra = 7;
};

// While only the mixin part stands, the object is no Root yet (or any more).
Mixin::Mixin() { seenInMaking = vhDynamicCast<Root>(this); }
Mixin::~Mixin() { seenInEnding = vhDynamicCast<Root>(this); }

TEST(VHCast, AnswersAsDynamicCastForEveryTypeAndAgainFromTheCache) {
  Plain plain;
  Both both;
  MixinFirst first;
  Deeper deeper;
  std::vector<Root*> roots = {&plain, &both, &first, &deeper};
  for (int round = 0; round < 3; ++round) {
    for (Root* root : roots) {
      EXPECT_EQ(vhDynamicCast<Mixin>(root), dynamic_cast<Mixin*>(root));
      EXPECT_EQ(vhDynamicCast<Deeper>(root), dynamic_cast<Deeper*>(root));
      const Root* constRoot = root;
      EXPECT_EQ(vhDynamicCast<const Mixin>(constRoot), dynamic_cast<const Mixin*>(constRoot));
    }
    EXPECT_EQ(vhDynamicCast<Root>(static_cast<Mixin*>(&both)), static_cast<Root*>(&both));
    EXPECT_EQ(vhDynamicCast<Root>(static_cast<Mixin*>(&first)), static_cast<Root*>(&first));
  }
  EXPECT_EQ(vhDynamicCast<Mixin>(static_cast<Root*>(nullptr)), nullptr);
  EXPECT_EQ(vhDynamicCast<Deeper>(static_cast<Root*>(&deeper))->extra, 7);
}

TEST(VHCast, AnObjectInMakingOrEndingIsOnlyWhatStandsOfIt) {
  Mixin* ending = nullptr;
  {
    Both both;
    EXPECT_EQ(both.seenInMaking, nullptr);
    EXPECT_EQ(vhDynamicCast<Root>(static_cast<Mixin*>(&both)), static_cast<Root*>(&both));
    ending = &both;
    (void)ending;
  }
  // Read back from a second object: the destructor of the first ran with
  // only its mixin part standing.
  auto* both = new Both();
  Mixin* mixin = both;
  EXPECT_EQ(vhDynamicCast<Root>(mixin), static_cast<Root*>(both));
  both->~Both();
  EXPECT_EQ(mixin->seenInEnding, nullptr);
  ::operator delete(both);
}

}  // namespace

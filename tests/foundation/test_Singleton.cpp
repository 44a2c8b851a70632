#include "foundation/singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A singleton that reports its construction and destruction on stderr,
// where a death test's child leaves what its exit hooks did.
template <char Name>
class Traced : public Singleton<Traced<Name>> {
public:
    Traced() { std::fprintf(stderr, "new %c ", Name); }
    ~Traced() { std::fprintf(stderr, "del %c ", Name); }
};

// Uses another manager from its destructor, as the controller uses the
// directory cache.
class UsesTracedAOnExit : public Singleton<UsesTracedAOnExit> {
public:
    UsesTracedAOnExit() { std::fprintf(stderr, "new U "); }
    ~UsesTracedAOnExit()
    {
        Traced<'A'>::Instance();
        std::fprintf(stderr, "del U ");
    }
};

class Counted : public Singleton<Counted> {
public:
    Counted() { ++constructed; }
    ~Counted()
    {
        ++destroyed;
        sawItselfWhileDying = Counted::Instance() == this;
    }
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline bool sawItselfWhileDying = false;
};

struct Sized : Singleton<Sized> {
    int value = 0;
};
static_assert(sizeof(Sized) == sizeof(int), "the base adds nothing to the size");

TEST(SingletonTest, OneInstanceUntilDestroyedThenAFreshOne)
{
    Counted* first = Counted::Instance();
    EXPECT_EQ(Counted::Instance(), first);
    EXPECT_EQ(Counted::constructed, 1);

    Counted::DestroyInstance();
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_TRUE(Counted::sawItselfWhileDying);
    Counted::DestroyInstance();  // no instance: nothing happens
    EXPECT_EQ(Counted::destroyed, 1);

    Counted::Instance();
    EXPECT_EQ(Counted::constructed, 2);
}

TEST(SingletonDeathTest, ExitDestroysInReverseOrderOfFirstUse)
{
    // Traced<'E'> is never used, so nothing of it appears.
    EXPECT_EXIT(
        {
            Traced<'A'>::Instance();
            Traced<'B'>::Instance();
            Traced<'A'>::Instance();
            Traced<'C'>::Instance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^new A new B new C del C del B del A $");
}

TEST(SingletonDeathTest, HookIsRegisteredOncePerRun)
{
    // Were the second construction of A to register another hook, that hook
    // would run first and put A before B.
    EXPECT_EXIT(
        {
            Traced<'A'>::Instance();
            Traced<'A'>::DestroyInstance();
            Traced<'B'>::Instance();
            Traced<'A'>::Instance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^new A del A new B new A del B del A $");
}

TEST(SingletonDeathTest, ManagerUsedAfterItsHookRanIsBuiltAgainAndKept)
{
    EXPECT_EXIT(
        {
            UsesTracedAOnExit::Instance();
            Traced<'A'>::Instance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^new U new A del A new A del U $");
}

}  // namespace

#include "foundation/object_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors.h"

namespace kelm {
namespace {

// Records the order in which objects are freed.
struct Tracked {
  Tracked(std::string name, std::vector<std::string>& freed) : name(std::move(name)), freed(freed) {}
  virtual ~Tracked() { freed.push_back(name); }
  std::string name;
  std::vector<std::string>& freed;
};

struct TrackedChild : Tracked {
  using Tracked::Tracked;
};

class ObjectListTest : public ::testing::Test {
 protected:
  std::unique_ptr<Tracked> Make(const std::string& name) { return std::make_unique<Tracked>(name, freed); }

  template <class List>
  std::vector<std::string> Names(const List& list) {
    std::vector<std::string> names;
    for (const auto& object : list) names.push_back(object->name);
    return names;
  }

  std::vector<std::string> freed;
};

TEST_F(ObjectListTest, OwnsItsObjects) {
  {
    TObjectList<Tracked> list;
    EXPECT_EQ(list.Add(Make("a")), 0);
    EXPECT_EQ(list.Add(std::make_unique<TrackedChild>("b", freed)), 1);  // a descendant is accepted
    Tracked* c = list[list.Add(Make("c"))];
    std::unique_ptr<Tracked> removed = list.Remove(c);  // handed back, not freed
    EXPECT_TRUE(freed.empty());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b"}));
    list.FreeObject(0);
    EXPECT_EQ(freed, (std::vector<std::string>{"a"}));
    removed.reset();  // its new owner frees it
  }
  EXPECT_EQ(freed, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(ObjectListTest, ClearFreesFromTheFront) {
  TObjectList<Tracked> list;
  for (const char* name : {"a", "b", "c"}) list.Add(Make(name));
  list.Clear();
  EXPECT_EQ(freed, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ObjectListTest, MisuseRaises) {
  TObjectList<Tracked> list;
  Tracked* a = list[list.Add(Make("a"))];
  try {
    list.Add(std::unique_ptr<Tracked>(a));  // the same object twice
    FAIL() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "Add 'TObjectList': item already added in list");
  }
  EXPECT_EQ(list.Count(), 1);
  Tracked outsider("x", freed);
  try {
    list.Remove(&outsider);
    FAIL() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "Remove 'TObjectList': item not in list");
  }
  EXPECT_THROW(list.FreeObject(1), TpExceptionProgram);
  EXPECT_TRUE(freed.empty());  // nothing freed twice or by mistake
}

TEST_F(ObjectListTest, MostRecentlyUsedKeepsItsCount) {
  TMRUlist<Tracked> mru(3);
  Tracked* a = nullptr;
  for (const char* name : {"a", "b", "c"}) {
    auto object = Make(name);
    if (!a) a = object.get();
    mru.Remember(std::move(object));
  }
  EXPECT_EQ(Names(mru), (std::vector<std::string>{"c", "b", "a"}));

  mru.Remember(a);  // already listed: only moves to the front
  EXPECT_EQ(Names(mru), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_TRUE(freed.empty());

  mru.Remember(Make("d"));  // a fourth frees the least recently used
  EXPECT_EQ(Names(mru), (std::vector<std::string>{"d", "a", "c"}));
  EXPECT_EQ(freed, (std::vector<std::string>{"b"}));

  mru.SetCountToKeep(1);
  EXPECT_EQ(Names(mru), (std::vector<std::string>{"d"}));
  EXPECT_EQ(freed, (std::vector<std::string>{"b", "c", "a"}));

  std::unique_ptr<Tracked> d = mru.Forget(mru[0]);
  EXPECT_EQ(mru.Count(), 0);
  try {
    mru.Forget(d.get());
    FAIL() << "no error";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "Forget 'TMRUlist': item not in list");
  }
  EXPECT_EQ(freed.size(), 3u);
}

TEST_F(ObjectListTest, RememberingAHeldObjectAgainKeepsOneOwner) {
  TMRUlist<Tracked> mru(2);
  Tracked* a = nullptr;
  {
    auto object = Make("a");
    a = object.get();
    mru.Remember(std::move(object));
  }
  mru.Remember(Make("b"));
  mru.Remember(std::unique_ptr<Tracked>(a));
  EXPECT_EQ(Names(mru), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(freed.empty());
}

}  // namespace
}  // namespace kelm

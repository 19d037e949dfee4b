// Method lists, start-up requests and the method registry.
#include <gtest/gtest.h>

#include <vector>

#include "objectmanager/method_lists.h"

namespace {

// Counts its own destruction, to see who frees method parameters and requests.
struct TCounted : TObject {
  explicit TCounted(int& ACount) : Count(ACount) {}
  ~TCounted() override { ++Count; }
  int& Count;
};

std::unique_ptr<TV3_Method> Method(qint32 AIdent, const QString& AName) {
  return std::make_unique<TV3_Method>(AIdent, MCT_Icon, 7, -1, -1, true, AName, QString());
}

TEST(MethodList, FindsByTheLowByteInAddingOrder) {
  TV3_MethodList list;
  list.Methods.Add(Method(CWT_ProjectOpen, "first"));
  list.Methods.Add(Method(CWT_Refresh, "refresh"));
  list.Methods.Add(Method(CWT_ProjectOpen, "second"));

  struct Case {
    qint32 Ident;
    const char* Found;  // nullptr: none
  };
  const Case cases[] = {
      {CWT_ProjectOpen, "first"},   // the first of two with the id
      {256 + 2, "refresh"},         // only the low byte counts
      {512 + CWT_ProjectOpen, "first"},
      {CWT_ExecutePIFunc, nullptr},
      {256, nullptr},               // low byte 0: no method has CWT_Unknown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ident);
    TV3_Method* m = list.FindMethod(c.Ident);
    EXPECT_EQ(list.HasMethod(c.Ident), c.Found != nullptr);
    if (c.Found) {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->MethodName, c.Found);
    } else {
      EXPECT_EQ(m, nullptr);
    }
  }
}

TEST(MethodList, MethodsOwnTheirParametersAndTheQueueItsRequests) {
  int freed = 0;
  {
    TV3_MethodList list;
    auto m = Method(3, "m");
    EXPECT_EQ(m->MethodIdent, 3);
    EXPECT_EQ(m->MethodCallType, MCT_Icon);
    EXPECT_EQ(m->GlobalMethodIndex, -1);
    EXPECT_EQ(m->MethodParams, nullptr);
    m->MethodParams = std::make_unique<TCounted>(freed);
    list.Methods.Add(std::move(m));
  }
  EXPECT_EQ(freed, 1);

  StartupMethods().Add(std::make_unique<TV3_StartupMethod>(81, 0));
  StartupMethods().Add(std::make_unique<TV3_StartupMethod>(2, CWT_VORE));
  ASSERT_EQ(StartupMethods().Count(), 2);
  EXPECT_EQ(StartupMethods()[1]->MethodIdent, 2);
  EXPECT_EQ(StartupMethods()[1]->MethodParam, CWT_VORE);
  StartupMethods().FreeAll();
}

TEST(MethodRegistry, RegisteredMethodsAndTheWindowSide) {
  TV3_MethodRegistry& registry = MethodRegistry();
  // Nothing in the service registers a method: nothing is found, so nothing is hidden.
  EXPECT_EQ(FindMethodInList(registry.Methods, CWT_ProjectOpen), nullptr);

  auto entry = std::make_unique<TV3_RegisteredMethod>();
  entry->MethodIdent = CWT_ProjectOpen;
  entry->MethodVUID = 4711;
  TV3_RegisteredMethod* registered = entry.get();
  registry.Methods.Add(std::move(entry));
  EXPECT_EQ(FindMethodInList(registry.Methods, 256 + CWT_ProjectOpen), registered);
  EXPECT_EQ(FindMethodInList(registry.Methods, CWT_ProjectClose), nullptr);
  registry.Methods.FreeAll();

  // No method window is ever open: a refresh is refused only while the registry is locked.
  qint32 kind = 0;
  EXPECT_TRUE(registry.CanCloseMethodWindows(true, kind));
  EXPECT_FALSE(registry.HasActiveMethodWindow());
  EXPECT_EQ(registry.ActiveMethodWindow(), nullptr);
  EXPECT_TRUE(registry.MayRefresh(true, true));
  EXPECT_TRUE(registry.RefreshNode(nullptr));
  registry.Locked = true;
  EXPECT_FALSE(registry.MayRefresh(false, false));
  EXPECT_FALSE(registry.RefreshNode(nullptr));
  registry.Locked = false;
}

// The installed check answers for every method; without one every method is offered.
TEST(MethodAvailability, TheInstalledCheckDecidesAndWithoutOneEveryMethodIsOffered) {
  std::vector<qint32> asked;
  SetNodeMethodAvailability([&asked](qint32 AMethodIdent) {
    asked.push_back(AMethodIdent);
    return AMethodIdent != CWT_ProjectDelete;
  });
  EXPECT_TRUE(NodeMethodAvailable(CWT_ProjectOpen));
  EXPECT_FALSE(NodeMethodAvailable(CWT_ProjectDelete));
  EXPECT_EQ(asked, (std::vector<qint32>{CWT_ProjectOpen, CWT_ProjectDelete}));
  SetNodeMethodAvailability(nullptr);
  EXPECT_TRUE(NodeMethodAvailable(CWT_ProjectDelete));
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace

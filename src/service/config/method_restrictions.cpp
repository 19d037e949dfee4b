#include "service/config/method_restrictions.h"

#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/system_helpers.h"
#include "framework/persistent/tv_property.h"
#include "objectmanager/method_lists.h"

VARDOK_IMPLEMENT_CLASS(TVClass_MethodRestriction, TV_Vardok, 1675,
                       {1, "MethodID", "TV_PropertyWord32"},
                       {2, "UserRestrictions", "TVClass_UserRestrictions"})
VARDOK_IMPLEMENT_CLASS(TVClass_MethodRestrictions, TV_Vardok, 1676,
                       {0, "MethodRestriction", "TVClass_MethodRestriction"})
VARDOK_IMPLEMENT_CLASS(TVClass_MethodRestrictionConfig, TV_Vardok, 1677,
                       {1, "MethodRestrictions", "TVClass_MethodRestrictions"})

std::unique_ptr<TVClass_MethodRestrictionConfig> VardokMethodRestrictions;

namespace {

// The object-manager tree offers a node method only while the loaded restrictions allow it.
const bool kNodeMethodAvailabilityInstalled = [] {
  SetNodeMethodAvailability([](qint32 AMethodIdent) {
    return !VardokMethodRestrictions || VardokMethodRestrictions->MethodAvailable(AMethodIdent);
  });
  return true;
}();

const TRestrictableMethod kRestrictableMethods[] = {
    {5, 11081},
    {6, 3219},
    {7, 2558},
    {10, 4846},
    {11, 2393},
    {15, 2006},
    {16, 2321},
    {17, 2358},
    {20, 2341},
    {21, 2350},
    {22, 2342},
    {23, 2351},
    {24, 2317},
    {25, 2337},
    {26, 4484},
    {27, 2340},
    {28, 2514},
    {29, 2538},
    {30, 2537},
    {32, 2542},
    {36, 2318},
    {38, 2331},
    {41, 2314},
    {44, 3606},
    {46, 2382},
    {47, 2397},
    {48, 2374},
    {49, 2450},
    {50, 2586},
    {51, 4143},
    {52, 2277},
    {53, 8324},
    {54, 8386},
    {55, 8330},
    {56, 8332},
    {67, 1870},
    {68, 2438},
    {74, 4175},
    {77, 11083},
    {81, 4583},
    {82, 8696},
    {83, 11084},
    {84, 11085},
    {85, 4182},
    {87, 4601},
    {92, 2277},
    {93, 11086},
    {94, 1145},
    {98, 2843},
    {99, 2280},
    {108, 5643},
    {109, 6210},
    {110, 6208},
    {111, 7228},
    {118, 7679},
    {124, 11087},
    {126, 7887},
    {127, 3981},
    {129, 5775},
    {137, 10427},
    {139, 4972},
    {140, 6077},
    {144, 3757},
    {149, 8566},
    {150, 7125},
    {151, 2427},
    {157, 8385},
    {158, 10124},
    {162, 10233},
    {165, 10409},
    {166, 10341},
    {167, 5859},
    {169, 11029},
    {170, 11088},
};

// Method, governing method.
const qint32 kAliases[][2] = {
    {18, 11},  {19, 18},  {37, 36},  {39, 38},  {40, 36},  {42, 41},  {69, 68},
    {70, 67},  {78, 77},  {79, 77},  {80, 77},  {86, 87},  {88, 87},  {89, 92},
    {90, 92},  {91, 92},  {95, 93},  {96, 93},  {97, 93},  {112, 111}, {113, 111},
    {114, 111}, {117, 118}, {119, 118}, {123, 124}, {130, 129}, {134, 10}, {145, 109},
    {159, 77}, {160, 124}, {171, 170}, {172, 170}, {173, 170},
};

const TRestrictableMethod* FindRestrictable(qint32 AMethodID) {
  for (const TRestrictableMethod& row : kRestrictableMethods)
    if (row.MethodID == AMethodID) return &row;
  return nullptr;
}

}  // namespace

std::span<const TRestrictableMethod> RestrictableMethods() { return kRestrictableMethods; }

qint32 MethodRestrictionGoverningID(qint32 AMethodID) {
  for (const auto& alias : kAliases)
    if (alias[0] == AMethodID) return alias[1];
  return AMethodID;
}

// ---- TVClass_MethodRestriction -------------------------------------------------------------

void TVClass_MethodRestriction::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyWord32>(1)) SetPVWord32(1, 0xFFFFFFFFu);
  InitVardokClass<TVClass_UserRestrictions>(2);
}

QString TVClass_MethodRestriction::GetUserClassName() const {
  const TRestrictableMethod* row = FindRestrictable(MethodIdent());
  return row ? GetMsgText(row->MessageID) : QString();
}

void TVClass_MethodRestrictions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MethodRestriction::StaticClass());
}

void TVClass_MethodRestrictions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_MethodRestriction::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_MethodRestriction* TVClass_MethodRestrictions::Restriction(qint32 Index) const {
  return dynamic_cast<TVClass_MethodRestriction*>(CollectionItemClass(Index));
}

TVClass_MethodRestriction* TVClass_MethodRestrictions::FindRestriction(qint32 AMethodID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MethodRestriction* r = Restriction(i); r && r->MethodIdent() == AMethodID) return r;
  return nullptr;
}

// ---- TVClass_MethodRestrictionConfig -------------------------------------------------------

void TVClass_MethodRestrictionConfig::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_MethodRestrictions>(1);
}

QString TVClass_MethodRestrictionConfig::GetUserClassName() const { return GetMsgText(11078); }

TSTMIdf TVClass_MethodRestrictionConfig::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_MethodRestrictionConfig;
}

void TVClass_MethodRestrictionConfig::AddMissingRestrictions() {
  TVClass_MethodRestrictions* list = MethodRestrictions();
  for (const TRestrictableMethod& row : kRestrictableMethods)
    if (!list->FindRestriction(row.MethodID))
      list->AddClassToCollection<TVClass_MethodRestriction>()->SetMethodIdent(row.MethodID);
}

bool TVClass_MethodRestrictionConfig::MethodAvailable(qint32 AMethodID,
                                                      const QString& ADesktopLogin) const {
  const TVClass_MethodRestriction* r =
      MethodRestrictions()->FindRestriction(MethodRestrictionGoverningID(AMethodID));
  if (r && r->UserRestrictions()->RestrictionsEnabled())
    return r->UserRestrictions()->GetUserAllowed(ADesktopLogin, nt_DesktopLogin);
  return true;
}

bool TVClass_MethodRestrictionConfig::MethodAvailable(qint32 AMethodID) const {
  return MethodAvailable(AMethodID, GetLoginUserName());
}

bool TVClass_MethodRestrictionConfig::MethodAvailableFeedbackMessage(qint32 AMethodID) const {
  const bool result = MethodAvailable(AMethodID);
  if (!result && FRestrictionMessageEvent && FindRestrictable(AMethodID))
    FRestrictionMessageEvent(QString());
  return result;
}

QString TVClass_MethodRestrictionConfig::ConfigFileName() {
  return VardokConfig ? VardokConfig->ConfigSystem()->MethodRestrictionConfig() : QString();
}

void TVClass_MethodRestrictionConfig::LoadConfigFile() {
  if (!VardokMethodRestrictions) return;
  const QString fileName = ConfigFileName();
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
    VardokMethodRestrictions->LoadVardokClassFromFile(fileName, true);
  VardokMethodRestrictions->AddMissingRestrictions();
}

void TVClass_MethodRestrictionConfig::SaveConfigFile() {
  if (!VardokMethodRestrictions) return;
  const QString fileName = ConfigFileName();
  if (fileName.isEmpty())
    throw EVardokError::CreateResFmt(1709, {QStringLiteral("MethodRestrictions.set")});
  ForceFileDirectory(fileName);
  VardokMethodRestrictions->SaveVardokClassToFile(fileName);
}

void CreateMethodRestrictions() {
  VardokMethodRestrictions = TVClass_MethodRestrictionConfig::CreateRoot();
}

void FreeMethodRestrictions() { VardokMethodRestrictions.reset(); }

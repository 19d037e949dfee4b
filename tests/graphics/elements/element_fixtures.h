#pragma once
// Elements for the tests of the element framework: the concrete kinds come with
// their own Parts, so these two declare what every kind declares (the position
// record as child 1, a settings object as child 2) and count their painting.

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "framework/classes/render_context.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/device_context.h"
#include "framework/persistent/vardok_stream.h"
#include "support/reloaded.h"

// How a test element paints: straight through IntDrawToDevice, as a text does, or
// as a chart does: through its screen buffer, and only the placeholder box while
// its calculation failed.
enum class TTestRoad { Direct, ScreenBuffer };

class TTestElement : public TVClass_GraphicElementar {
  VARDOK_CLASS(TTestElement, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  QString GetObjName() const override { return QStringLiteral("test element"); }
  bool CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                 TVL_DrawOptions& DrawOpt) override;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  void IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                       TVL_DrawOptions& DrawOpt) override;

  // Called first in CheckDraw, with the options of the caller.
  std::function<void(TVL_DrawOptions&)> OnCheckDraw;
  TTestRoad Road = TTestRoad::Direct;
  // Called from the painting, with the options it was handed.
  std::function<void(TVL_DrawOptions&)> OnDraw;
  // Every painting appends the element's name here.
  std::vector<QString>* DrawLog = nullptr;
  // The painting fills the extent with this colour (0x00BBGGRR) without pen; none when negative.
  qint64 FillColor = -1;
  // Every painting appends the export group it was given here.
  std::vector<TV_Vardok*>* ParentLog = nullptr;
};

// A test element that names its render context, as the owners of elements do.
class TTestRenderElement : public TTestElement, public IVardokRenderContext {
  VARDOK_CLASS(TTestRenderElement, TTestElement)

 public:
  TVardokRenderContext GetVardokRenderContext() override { return Context; }
  TVardokRenderContext Context = RC_Display;
};

// A kind that draws through generated elements: each calculated drawing generates
// one filled test element per rectangle of Generated, on the element's layer.
class TTestGeneratingElement : public TVClass_GraphicElementar {
  VARDOK_CLASS(TTestGeneratingElement, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  bool DRAW_UseDrawElements() const override { return true; }
  void DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System& World, quint8 Layer) override;

  std::vector<QRect> Generated;
  quint32 GeneratedColor = 0x00FF00;
  // The generated elements log their painting and export groups here.
  std::vector<QString>* DrawLog = nullptr;
  std::vector<TV_Vardok*>* ParentLog = nullptr;
  // What the generated elements found above them, seen while they were made.
  IVardokGraphic* GraphicOfGenerated = nullptr;
};

// A group: its members are child 2, as a group keeps them.
class TTestGroup : public TVClass_GraphicElementar, public IVardokGraphicGroup {
  VARDOK_CLASS(TTestGroup, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  TV_VardokClass GetPositionFrameClass() const override { return TVFrame_SimpeGroupPos::StaticClass(); }
  TVClass_GraphicObjects* GetGroupObjects() const override { return GetObjectAs<TVClass_GraphicObjects>(2); }
  bool GroupINFO_ExtRectangle(QRect& AExtRect) const override {
    AExtRect = ExtR;
    return true;
  }
  TVClass_GraphicElementar* GroupFIND_ElementByIdent(quint8 AKind, const QString& ALayerName) const override;
  void FrameCALC_ChildUpdated(TVClass_GraphicElementar* AChild, TVL_PUType AUpdateType) override {
    Updates.push_back({AChild, AUpdateType});
  }

  std::vector<std::pair<TVClass_GraphicElementar*, TVL_PUType>> Updates;
};

// An object frame for the elements inside it: single (kind 28) or multi-object
// (kind 48); it answers what its fields hold and counts the questions it is asked.
class TTestFrame : public TTestGroup, public IVardokObjectFrame {
  VARDOK_CLASS(TTestFrame, TTestGroup)

 public:
  TVClass_Database* DATA_FrameDatabase() const override { return Database; }
  TVClass_VQFrameQuery* DATA_FrameQueryHelper() const override { return QueryHelper; }
  QString DATA_FrameProjectID() const override { return ProjectID; }
  QString DATA_FrameObjectINVID() const override { return ObjectIDs.value(0); }
  void DATA_AddFrameObjectIDs(QStringList& AList) const override { AList += ObjectIDs; }
  QString DATA_FrameSelectedINVID() const override { return SelectedID; }
  qint32 DATA_FrameObjectCount() const override { return qint32(ObjectIDs.size()); }
  bool DATA_FrameObjectINVIDs(qint32 AObjectIndex, QString& AObjectINVID, QString& AMesPointINVID) const override;
  QString DATA_GetObjectName(qint32 AObjectIndex) const override { return ObjectNames.value(AObjectIndex); }
  QString DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) const override;
  TVClass_LoadedVardokObject* DATA_FrameFirstObject() const override { return Objects.empty() ? nullptr : Objects[0]; }
  TVClass_MesdataInvidList* DATA_FrameMesData() const override { return MesData; }
  TVClass_LoadedVardokObject* DATA_GetObject(qint32 AObjectIndex) const override;
  TVClass_LoadedVardokObject* DATA_TryLoadLocation(const QString& AProjectID, qint32 ALocationID) override;
  TVClass_LoadedVardokObject* DATA_GetDBVardokObject() const override { return DBObject; }
  void DATA_AddQueryDataSources(QStringList& AList) const override { AList += QueryDataSources; }
  TVClass_VQSingleQuery* DATA_GetSourceQuery(const QString& ASourceName) const override;
  bool DATA_FrameAlignElevation(double& AElevation) const override;
  bool DATA_GetElevationInfo(double&, qint32&) const override { return false; }
  TVClass_ScaleParams* INFO_GetGroupScaleParams() const override { return GroupScale; }

  TVClass_Database* Database = nullptr;
  // The scale its members are measured with; none unless a test gives one.
  TVClass_ScaleParams* GroupScale = nullptr;
  TVClass_VQFrameQuery* QueryHelper = nullptr;
  TVClass_MesdataInvidList* MesData = nullptr;
  TVClass_LoadedVardokObject* DBObject = nullptr;
  std::vector<TVClass_LoadedVardokObject*> Objects;
  QString ProjectID;
  QStringList ObjectIDs;
  // The measuring point bound to an object, by index; none where empty.
  QStringList MesPointIDs;
  QStringList ObjectNames;
  QString SelectedID;
  QStringList QueryDataSources;
  std::vector<std::pair<QString, TVClass_VQSingleQuery*>> SourceQueries;
  bool AlignsByElevation = false;
  double AlignElevation = 0;
  // The loads asked for, as "project/number".
  mutable QStringList Asked;
};

// An element of a kind with a name and a rectangle, appended to a list.
template <class T>
T* AddKind(TVClass_GraphicObjects* AList, quint8 AKind, const QString& AName, QRect ARect = {}, quint8 ALayer = 1) {
  T* e = AList->AddClassToCollection<T>();
  e->Basic()->SetIdent(AKind);
  e->Basic()->SetElementName(AName);
  e->Basic()->SetLayer(ALayer);
  e->SetElementRectangle(ARect);
  return e;
}
// An object frame as the frames of the data layer are: a group with its own depth
// scale and an icon.
class TTestDepthFrame : public TVClass_GraphicGroup {
  VARDOK_CLASS(TTestDepthFrame, TVClass_GraphicGroup)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  TVClass_ScaleParams* INFO_GetScaleParams() const override { return Scale.get(); }
  qint32 GetIconImageIndex() const override { return 0; }
  bool DATA_HasData() const override { return HasData; }

  std::unique_ptr<TVClass_ScaleParams> Scale;
  bool HasData = true;
};

// A depth-bound kind: its pictures are depth intervals in metres; placing one moves the
// text cursor below the picture and a text of TextHeight device units.
class TTestDepthElement : public TVClass_GraphicElementar {
  VARDOK_CLASS(TTestDepthElement, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  bool HasPict() const override { return !Pictures.empty(); }
  qint32 PictCount() const override { return qint32(Pictures.size()); }
  double PictHG(qint32 AIndex) const override { return Pictures.at(size_t(AIndex)).first; }
  double PictLG(qint32 AIndex) const override { return Pictures.at(size_t(AIndex)).second; }
  void GetSumAndMae(double& SumM, double& Maecht) const override;
  double GetMinTiefe() const override { return Pictures.empty() ? 0 : Pictures.front().first; }
  double GetMaxTiefe() const override { return Pictures.empty() ? 0 : Pictures.back().second; }
  qint32 CalculateBasePY(const TWO_System&) override { return Header; }
  bool CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictIndex, double Length,
                      qint32& Extra) override;

  // Appends the element's name to CalcLog, then raises when asked to.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  quint8 CalculationLevel() const override { return Level; }

  std::vector<std::pair<double, double>> Pictures;
  std::vector<QString>* CalcLog = nullptr;
  bool FailCalculation = false;
  // After its calculation it tells its frame, as the real depth-bound kinds do: as
  // master when it is one.
  bool NotifyFrame = false;
  quint8 Level = 0;
  qint32 Header = 0;
  qint32 TextHeight = 0;
  // Every placed picture: index and the device rows of its picture.
  std::vector<std::tuple<qint32, qint32, qint32>> Placed;
};

// An element of a kind with a name and a rectangle, appended to a list.
TTestElement* AddElement(TVClass_GraphicObjects* AList, quint8 AKind, const QString& AName, QRect ARect = {},
                         quint8 ALayer = 1);
TTestGroup* AddGroup(TVClass_GraphicObjects* AList, const QString& AName, QRect ARect = {}, quint8 ALayer = 1);
// The names of the elements a walk yields.
QStringList Names(const std::vector<TVClass_GraphicElementar*>& AElements);

// A context without device that records what is drawn on it, one line a call.
struct TRecordingDC {
  QStringList Calls;
  TVDeviceContext DC{nullptr, QSize(2100, 2970)};
  TRecordingDC() { DC.SetRecord(&Calls); }
  // The calls of one name.
  QStringList Named(const QString& AName) const;
};

// The registry, the message tables and English texts, once per test program.
void InitElementTests();


// The global palettes, the default sign and symbol libraries written into AFolder (ending
// in "/") and the sign and symbol registries over that folder: what drawing with signs and
// symbols needs. FreeDefaultSignRegistries undoes it.
void CreateDefaultSignRegistries(const QString& AFolder);
void FreeDefaultSignRegistries();

// A test that draws with signs and symbols: the default libraries in a temporary folder of
// its own, the registries freed after each test.
class SignRegistryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    CreateDefaultSignRegistries(dir.path() + u'/');
  }
  void TearDown() override { FreeDefaultSignRegistries(); }
  QTemporaryDir dir;
};

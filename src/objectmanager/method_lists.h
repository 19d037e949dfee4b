#pragma once
// Method lists of the object-manager tree: the methods a node offers (TV3_Method in a
// TV3_MethodList), queued start-up requests (TV3_StartupMethod) and the method
// registry (TV3_MethodRegistry), through which nodes find the installation's
// registered methods (plugins among them) and talk to the method windows a desktop
// front end keeps open. The service opens no method windows, so the registry's window
// side answers as if none were open and ignores every notification.
//
// Everything here is used on the thread that owns the model; nothing is locked.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "core/collections.h"

class TV_Vardok;
class TVClass_PluginConfiguration;

// The one-byte ids of node methods.
enum TMethodIdent : quint8 {
  CWT_Unknown = 0,
  CWT_ExecutePIFunc = 1,
  CWT_Refresh = 2,
  CWT_OpenDatabase = 3,
  CWT_CloseDatabase = 4,
  CWT_DBPropertys = 5,
  CWT_DatabaseConfig = 6,
  CWT_ProjectCopyAll = 7,
  CWT_PLOVAdd = 8,
  CWT_PLOVIMPEXT = 9,
  CWT_VORE = 10,
  CWT_DatabaseAddObjects = 11,
  CWT_ObjectTypeUpdatesDB = 12,
  CWT_ProjectOpen = 13,
  CWT_ProjectClose = 14,
  CWT_ProjectCreate = 15,
  CWT_ProjectDelete = 16,
  CWT_ProjectCopy = 17,
  CWT_ProjectAddObj = 18,
  CWT_ProjectAddObjF = 19,
  CWT_AddLocQuery = 20,
  CWT_FuncAddObjectGroup = 21,
  CWT_DelLocQuery = 22,
  CWT_DelLocGroup = 23,
  CWT_BuildLocQuery = 24,
  CWT_BuildLocGroup = 25,
  CWT_ImportObjectGroup = 26,
  CWT_AddToLocGroup = 27,
  CWT_NewQParams = 28,
  CWT_DuplQG = 29,
  CWT_DuplQGProjekt = 30,
  CWT_RefreshGONames = 31,
  CWT_CalcSyn = 32,
  CWT_Func_CloseQueryNode = 33,
  CWT_WUMP_ImportExtData = 34,
  CWT_WUMP_MoveToArchiv = 35,
  CWT_CreateLoc = 36,
  CWT_CreateLocFunc = 37,
  CWT_DeleteLoc = 38,
  CWT_DeleteAllLocs = 39,
  CWT_DuplicateLocDlg = 40,
  CWT_BASEditor = 41,
  CWT_GeneralDataGrid = 42,
  CWT_GPSLocation = 43,
  CWT_GrfMain = 44,
  CWT_SwitchToVll = 45,
  CWT_StartSchnitt = 46,
  CWT_StartLageplan = 47,
  CWT_ExportSEP = 48,
  CWT_ImportSEP = 49,
  CWT_ImportSondis = 50,
  CWT_ImportGeneralData = 51,
  CWT_SendData = 52,
  CWT_DocumentImport = 53,
  CWT_CreateDatabaseReport = 54,
  CWT_ExportDT = 55,
  CWT_ImportDT = 56,
  CWT_SelectLanguage = 57,
  CWT_SysPass = 58,
  CWT_Shutdown = 63,
  CWT_EditVardokClass = 64,
  CWT_EditUGLConfig = 65,
  CWT_mX_SystemConfig = 66,
  CWT_EditDic = 67,
  CWT_ExportDic = 68,
  CWT_ExportAllDictionaries = 69,
  CWT_ExtDicProp = 70,
  CWT_WUMPDict = 71,
  CWT_WUMPMitarb = 72,
  CWT_WUMPAdressen = 73,
  CWT_DeleteDictionary = 74,
  CWT_DRIL_Edit = 75,
  CWT_DRIL_EditSingle = 76,
  CWT_ManagLT = 77,
  CWT_LTProp = 78,
  CWT_DeleteLT = 79,
  CWT_ExportLT = 80,
  CWT_ObjectTypeUnits = 81,
  CWT_DataSequenceTypes = 82,
  CWT_EditSgn = 83,
  CWT_ImportSig = 84,
  CWT_ExportCGMSymbols = 85,
  CWT_NewSystemQuery = 86,
  CWT_EditSystemQuery = 87,
  CWT_CompareSystemQueries = 88,
  CWT_NewPublication = 89,
  CWT_EditPublication = 90,
  CWT_DeletePublication = 91,
  CWT_Publication = 92,
  CWT_VLQEdit = 93,
  CWT_VLQManager = 94,
  CWT_VLQPath = 95,
  CWT_VLQNew = 96,
  CWT_VLQDelete = 97,
  CWT_ADCManager = 98,
  CWT_ADCPreview = 99,
  CWT_ADCStartMethod = 100,
  CWT_ADCRTF = 101,
  CWT_FuncADCShowPDF = 102,
  CWT_FuncADCShowADCL = 103,
  CWT_StartADCManager = 104,
  CWT_ADCPrintGraphics = 105,
  CWT_ADCCamera = 106,
  CWT_VardokHelpMaker = 107,
  CWT_OnlineUpdate = 108,
  CWT_MESEditor = 109,
  CWT_MesDB_DTM = 110,
  CWT_EditSelection = 111,
  CWT_AddSelection = 112,
  CWT_DelSelection = 113,
  CWT_DuplSelection = 114,
  CWT_SurferIso = 115,
  CWT_MoveMP = 116,
  CWT_DBConnectionCreate = 117,
  CWT_DBConnectionEdit = 118,
  CWT_DBConnectionDelete = 119,
  CWT_SEP3Dict = 120,
  CWT_ImportQueries = 121,
  CWT_ProjectConvert = 122,
  CWT_MesDatTypDelete = 123,
  CWT_MeasurementDataType = 124,
  CWT_MesAutoImport = 125,
  CWT_MesvalExtension = 126,
  CWT_XMLConfig = 127,
  CWT_SHP_Export = 128,
  CWT_GrainConfiguration = 129,
  CWT_GrainConfigurationImport = 130,
  CWT_SampleMixer = 131,
  CWT_DORSA_ImportExtData = 132,
  CWT_KX_ImportToArchive = 133,
  CWT_RebuildVORE = 134,
  CWT_SystemConfig = 135,
  CWT_VardokUsersConfig = 136,
  CWT_SendSysData = 137,
  CWT_DORSA_Sep3Convert = 138,
  CWT_HaldenConfig = 139,
  CWT_Sep3ConvertConfig = 140,
  CWT_SurferISOLine = 141,
  CWT_TavelImportWst = 142,
  CWT_ObjConvertConfig = 143,
  CWT_SurferExport = 144,
  CWT_GTEditor = 145,
  CWT_DatabaseTestVDO = 146,
  CWT_VardokMethodTemplate = 147,
  CWT_VardokMethodTemplateNoModal = 148,
  CWT_CheckImportValues = 149,
  CWT_ImportMeasurementData = 150,
  CWT_PaperSizes = 151,
  CWT_ModelViever = 152,
  CWT_RebuildModelViewer = 153,
  CWT_ObjectCompare = 154,
  CWT_CompareVardokObjects = 155,
  CWT_CompareDataTypesSys = 156,
  CWT_UnitSystemsConfig = 157,
  CWT_WebMap = 158,
  CWT_DeleteLTs = 159,
  CWT_DeleteDTs = 160,
  CWT_QUSP_UpdateArchive = 161,
  CWT_MapsManager = 162,
  CWT_OnlineObjectTypeUpdateForce = 163,
  CWT_PrepareMobileSystem = 164,
  CWT_ObjectCalculateFormulas = 165,
  CWT_VOREMapOptimize = 166,
  CWT_PluginConfig = 167,
  CWT_ExecuteNETPlugin = 168,
  CWT_DatabaseActions = 169,
  CWT_SystemDatabaseConfig = 170,
  CWT_AddSystemDatabaseConfig = 171,
  CWT_ImortSystemDatabaseConfigs = 172,
  CWT_DeleteConfigFile = 173,
  CWT_MethodRestrictionConfig = 174,
  CWT_ExecuteWPFPlugin = 175,
  CWT_ExecuteExePlugin = 176,
  CWT_GraphicWindow10 = 177,
  CWT_LocalHTTPServer = 178,};

enum TMethodCallType : quint8 { MCT_Icon = 0, MCT_Popup = 1 };

// One method of a node's list; owns its parameters.
class TV3_Method : public TObject {
 public:
  TV3_Method(qint32 AMethodIdent, qint32 AMethodCallType, qint32 AMethodImage, qint32 APopupImage,
             qint32 AGlobalMethodIndex, bool AMethodVOMVisible, const QString& AMethodName,
             const QString& AMethodShortName);

  quint8 MethodIdent;
  TMethodCallType MethodCallType;
  qint32 MethodImage;
  qint32 PopupImage;  // -1: none
  QString MethodName;
  QString MethodShortName;
  bool MethodVOMVisible;
  qint32 GlobalMethodIndex;  // the registry entry of a plugin method, else -1
  std::unique_ptr<TObject> MethodParams;
};

// A node's methods in the order they were added; owns them.
class TV3_MethodList : public TObject {
 public:
  TVardokObjectCollectionBase<TV3_Method> Methods;

  // Only the low byte of the id counts: 256 + 3 finds method 3. Nil when absent.
  TV3_Method* FindMethod(qint32 AMethodIdent) const;
  bool HasMethod(qint32 AMethodIdent) const { return FindMethod(AMethodIdent) != nullptr; }
};

// A queued request to start something: its kind and its argument.
class TV3_StartupMethod : public TObject {
 public:
  TV3_StartupMethod(qint32 AMethodIdent, qint32 AMethodParam)
      : MethodIdent(AMethodIdent), MethodParam(AMethodParam) {}
  qint32 MethodIdent;
  qint32 MethodParam;
};

// A method the installation registered. The plugin configuration is not owned.
class TV3_RegisteredMethod : public TObject {
 public:
  TVClass_PluginConfiguration* PluginConfiguration = nullptr;
  quint8 MethodIdent = CWT_Unknown;
  qint32 MethodVUID = 0;
  qint32 ImageIndex = -1;
  qint32 ClassImageIndex = -1;
};

// The first entry whose id equals the low byte of AMethodIdent; nil when none.
TV3_RegisteredMethod* FindMethodInList(const TVardokObjectCollectionBase<TV3_RegisteredMethod>& Methods,
                                       qint32 AMethodIdent);

class TV3_MethodRegistry {
 public:
  // Registered methods in registration order; nothing in the service adds any.
  TVardokObjectCollectionBase<TV3_RegisteredMethod> Methods;
  // While set, refreshes are refused.
  bool Locked = false;

  // The window side: no method window is ever open here.
  TV_Vardok* ActiveMethodWindow() const { return nullptr; }
  bool HasActiveMethodWindow() const { return false; }
  bool NoActiveMethodWindow() const { return true; }
  bool IsActiveMethodWindowOf(const TV_Vardok* /*Node*/) const { return false; }
  bool ActiveWindowAllowsAdd() const { return true; }
  bool ActiveWindowHasNode(const TV_Vardok* /*Node*/) const { return false; }
  bool ActiveWindowTakesNode(const TV_Vardok* /*Node*/) const { return false; }
  bool DocumentWindowShows(const QString& /*DatabaseName*/, qint32 /*DocumentID*/) const { return false; }
  bool CanCloseMethodWindows(bool /*ReportErrors*/, qint32& /*WindowKind*/) const { return true; }
  bool CloseDocumentWindows(const QString& /*DatabaseName*/) const { return true; }
  void CloseProjectWindows(const QString& /*DatabaseName*/, const QString& /*ProjectID*/) const {}
  void NodeDestroyed(const TV_Vardok* /*Node*/) const {}
  void NodeExpanded(const TV_Vardok* /*Node*/) const {}
  void NotifyNode(const TV_Vardok* /*Node*/) const {}
  void NotifyActiveMethodWindow(bool /*Value*/) const {}
  // False while Locked; else whether the open windows may close (always, here).
  bool MayRefresh(bool WithUpdate, bool ReportErrors) const;
  // MayRefresh (true, true) and, when that holds, NotifyNode.
  bool RefreshNode(const TV_Vardok* Node) const;
};

// The application's registry and start-up queue, from start to end of the run.
TV3_MethodRegistry& MethodRegistry();
TVardokObjectCollectionBase<TV3_StartupMethod>& StartupMethods();

// Whether the installation lets the running account use a node method. The method
// restrictions of the service configuration sit above the tree and install the check when
// their library is loaded; without it every method is offered.
void SetNodeMethodAvailability(std::function<bool(qint32 AMethodIdent)> ACheck);
bool NodeMethodAvailable(qint32 AMethodIdent);

// The error code of the last object-model method call; 6: a database could not be opened.
extern qint32 MethodCallErrorCode;

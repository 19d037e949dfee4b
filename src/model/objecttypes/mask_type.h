#pragma once
// The kinds of input masks: which record of an object type a mask edits.

#include <QtGlobal>

enum TVardokMaskType : quint8 {
  gmaskt_GeneralData,
  gmaskt_GeneralDataWellDesign,
  gmaskt_GeneralDataLayerData,
  gmaskt_GeneralDataDataSequence,
  gmaskt_GeneralDataPumpTest,
  gmaskt_LayerData,
  gmaskt_SubLayerData,
  gmaskt_FilterData,
  gmaskt_GridData,
  gmaskt_GraphicAttributes,
  gmaskt_Documents,
  gmaskt_SearchAndReplace,
};
inline constexpr qint32 VardokMaskTypeCount = 12;

#pragma once
// What the layer preview asks of the log element and of the single-object frame
// that holds it. Both classes sit above the document library and offer these
// interfaces; a program without them shows the preview's background only.

#include <QString>
#include <QtGlobal>

class TV_Vardok;
class TVClass_GraphicElementar;

class IVardokLayerPreviewLog {
 public:
  // Prepares the log for the preview of the draw table, with the template log or none.
  virtual void LayerPreview_Init(const QString& AObjectTypeDesc, const QString& ADrawTable, qint32 ATranslation,
                                 TVClass_GraphicElementar* ATemplateLog) = 0;
  // The translation id of the log's text options.
  virtual void LayerPreview_SetTextTRC(qint32 ATranslation) = 0;
  // The text of the log-text macro after the log prepared its calculation.
  virtual QString LayerPreview_GetMacro() = 0;

 protected:
  ~IVardokLayerPreviewLog() = default;
};

class IVardokLayerPreviewFrame {
 public:
  // The object-type descriptor of the stored object; empty for anything else.
  virtual QString LayerPreview_ObjectTypeDesc(TV_Vardok* AObject) const = 0;
  // A run-time object made from the stored object becomes the frame's object; its
  // failures are not passed on.
  virtual void LayerPreview_ConnectObject(TV_Vardok* AObject) = 0;
  // Whether the frame holds an object; then its stored object rebuilds the preview
  // layer from the record and the frame makes all its pictures.
  virtual bool LayerPreview_HasObject() const = 0;
  virtual void LayerPreview_ChangeLayer(TV_Vardok* AObject, const QString& ADataTable, const QString& ADrawTable,
                                        TV_Vardok* ALayers, qint32 ARecord, double ALayerHeight) = 0;

 protected:
  ~IVardokLayerPreviewFrame() = default;
};

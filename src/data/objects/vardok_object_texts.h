#pragma once
// Types of the text operations of the stored object: the page producer that
// fills "<#...>" tags of a macro format, the object information a layer query
// needs, and the process-wide translation language of graphics and reports.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <functional>

#include "data/queries/layer/layer_query_info.h"

class TVClass_TableStructure;
class TVClass_VardokObject;

enum TProducerType : quint8 { transpt_ParamExt = 0, transpt_MesUnit = 1 };

// Replaces the "<#Tag Name=Value ...>" tags of a template through its tag event.
// A tag the event leaves alone becomes empty; replacements are not searched again.
class TVardokTranslateCOREProducer {
 public:
  using TTagEvent = std::function<void(TVardokTranslateCOREProducer* Sender, const QString& TagString,
                                       const QStringList& TagParams, QString& ReplaceText)>;

  TVardokTranslateCOREProducer(const TVClass_TableStructure* ATableStructure, qint32 ATranslateLanguage,
                               const QString& AUnitSystem, TProducerType AProducerType)
      : FTableStructure(ATableStructure),
        FTranslateLanguage(ATranslateLanguage),
        FUnitSystem(AUnitSystem),
        FProducerType(AProducerType) {}
  TVardokTranslateCOREProducer(const QString& AFieldName, TProducerType AProducerType)
      : FFieldName(AFieldName), FProducerType(AProducerType) {}

  QString ContentFromString(const QString& ATemplate);

  TTagEvent OnHTMLTag;
  const TVClass_TableStructure* FTableStructure = nullptr;
  qint32 FTranslateLanguage = 0;
  QString FUnitSystem;
  QString FFieldName;
  TProducerType FProducerType;
};

// The value of a tag parameter line "Name=Value" by name (case ignored); empty when missing.
QString TranslateTagParam(const QStringList& ATagParams, const QString& AName);


// The language in which graphics, reports and layer queries translate object
// texts; 0 (automatic) means each object's own language.
extern std::atomic<qint32> CurrentTranslateLanguage;

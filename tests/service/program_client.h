#pragma once
// A client of the running service program as a user walks it with curl: a token of the
// first administrator, GET and POST with it, and a project with a borehole and its layers
// made through the data API.

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "dataset_json_rows.h"
#include "service_program_helpers.h"

class TProgramClient {
 public:
  explicit TProgramClient(const TServiceProgram& AProgram) : FProgram(AProgram) {}

  void LogIn() { Token = FProgram.Token(); }

  // Status and body; with the token unless ABearer says otherwise.
  QPair<QString, QByteArray> Get(const QString& APathAndQuery, bool ABearer = true) const {
    QStringList args;
    if (ABearer) args << QStringLiteral("-H") << QStringLiteral("Authorization: Bearer ") + Token;
    return Curl(args << FProgram.Base() + APathAndQuery);
  }
  QPair<QString, QByteArray> Post(const QString& APathAndQuery, const nlohmann::json& ABody) const {
    return Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token, QStringLiteral("--data-binary"),
                 QString::fromStdString(ABody.dump()), FProgram.Base() + APathAndQuery});
  }

  // The body of a new project's SetData.
  static nlohmann::json ProjectTable(const QString& AName) {
    return Table({"PRJ_NAME", "PRJ_ALIAS", "PRJ_TYPE", "PRJ_OPT:Integer", "PRJ_USER", "PRJ_DATE", "PRJ_PATH"},
                 {AName.toStdString(), "A", "P", 0, "me", nullptr, nullptr});
  }

  // A new project's GUID; empty when the write failed.
  QString NewProject(const QString& AName) const {
    const auto made = Post(QStringLiteral("/SetData?RequestData=Project"), ProjectTable(AName));
    const nlohmann::json answer = nlohmann::json::parse(made.second.toStdString(), nullptr, false);
    if (made.first != u"200" || !answer.is_object()) return QString();
    const auto rows = Rows(ContainerDatasets(QString::fromUtf8(made.second))[0]["Dataset"]);
    return rows.size() == 1 ? QString::fromStdString(rows[0].at("ProjectGUID").get<std::string>()) : QString();
  }

  // The answer to posting a borehole of that name in the project.
  QPair<QString, QByteArray> PostBorehole(const QString& AProjectGUID, const QString& AName,
                                          const QString& ARemark = QString()) const {
    return Post(QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
                Table({"NAME", "SHORTNAME", "LONGNAME", "XCOORD:Float", "YCOORD:Float", "ZCOORDB:Float", "FINDEPTH:Float", "DRILLDAT",
                       "DRILLMTH", "DRILLCO", "REMARK", "ProjectGUID"},
                      {AName.toStdString(), AName.toStdString(), "Borehole", 500100.5, 5700200.25, 112.4, 12.5, nullptr,
                       "RC", nullptr, ARemark.isEmpty() ? nlohmann::json() : nlohmann::json(ARemark.toStdString()),
                       AProjectGUID.toStdString()}));
  }

  // A borehole with three layers; its object id as the API hands it out, empty when a
  // write failed.
  QString NewBorehole(const QString& AProjectGUID, const QString& AName) const {
    const auto made = PostBorehole(AProjectGUID, AName);
    if (made.first != u"200") return QString();
    const auto rows = Rows(ContainerDatasets(QString::fromUtf8(made.second))[0]["Dataset"]);
    if (rows.size() != 1) return QString();
    const QString id = QString::fromStdString(rows[0].at("OBJECTID").get<std::string>());
    const auto layers = PostLayers(id, {{1.5, "S", "BR", "sand"}, {12.5, "G", "GR", "gravel"}});
    return layers.first == u"200" ? id : QString();
  }

  // The answer to writing the object's layers, a row each: depth, soil, colour, description.
  QPair<QString, QByteArray> PostLayers(const QString& AObjectID, const nlohmann::json& ARows) const {
    return Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + AObjectID,
                nlohmann::json{{"Format", "VardokMemTable"},
                               {"Version", 1},
                               {"Fields", Fields({"DEPTH:Float", "SOIL", "COLOR", "LAYDESC"})},
                               {"Rows", ARows}});
  }

  QString Token;

 private:
  static nlohmann::json Fields(std::initializer_list<const char*> ANames) {
    nlohmann::json fields = nlohmann::json::array();
    // "NAME" is a text column, "NAME:Float" one of the kind named.
    for (const char* name : ANames) {
      const std::string text(name);
      const size_t colon = text.find(':');
      fields.push_back({{"Name", text.substr(0, colon)},
                        {"Type", colon == std::string::npos ? "String" : text.substr(colon + 1)}});
    }
    return fields;
  }
  static nlohmann::json Table(std::initializer_list<const char*> ANames, nlohmann::json ARow) {
    return {{"Format", "VardokMemTable"}, {"Version", 1}, {"Fields", Fields(ANames)}, {"Rows", {ARow}}};
  }

  const TServiceProgram& FProgram;
};

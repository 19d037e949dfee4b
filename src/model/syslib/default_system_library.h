#pragma once
// The default system library: the definition files a fresh installation starts on,
// authored in code. The service writes it into the program-data folder when the
// system-library folder is absent; tests build their fixtures from the same
// generator, so both agree on its content.
//
// Content: "LTPDEF.SYS" with the borehole object type "BORE" (general data that
// start with the fields of LOCHEAD, with the investigation type "BOR", the registry's
// names, coordinates and coordinate system (the installation's by default) and the
// dictionary-coded drilling method; a LOCDEPTH-shaped layer table, samples, dated and
// typed ground-water levels, filters, the data-sequence register with its SNDDATA
// column and data); "DICREG.SYS" with the soil dictionary "SOIL", the colour
// dictionary "COLOR", the drilling methods "DRILLMTH", the kinds of water level
// "GWTYPE" and their ".GSD" files; "MSKREG.SYS"
// with the general-data and layer masks and their ".GBM" files; "INVDEF.SYS" with
// the water-chemistry investigation type and its field-parameter and major-ion
// data types; "VARDOKUNITSSYSTEMS.SYS" (no user systems: the three predefined ones
// are made at every start); the sign and symbol libraries "VARDDEF" and, with the same
// hatches and symbols, those of the dictionaries' standards (the soils of "SOIL" are main
// components with a hatch each); "VARDOKUNITCONVERSION.SYS" in the configuration folder.
//
// Extending it: a later subsystem registers a contribution (a function that gets
// the whole library in memory before it is written) with
// RegisterDefaultSystemLibraryContribution, for example from a static registrar in
// its own library. A contribution may add object types and structures, dictionaries
// (registration item plus dictionary), masks (registration item, mask list, mask),
// data types, and further files through AddFile (a name inside the system-library
// folder and a writer). Contributions run in the order they were registered, after
// the base content. The written files are exactly what the holder and core start
// load back, so a contribution must keep the object-type structure check passing.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TVClass_Dictionary;
class TVClass_DictionaryRegistration;
class TVClass_InputMaskRegistration;
class TVClass_Mask;
class TVClass_MeasurementDescription;
class TVClass_ObjectTypeDefinitions;

inline constexpr const char16_t DefaultBoreholeObjectType[] = u"BORE";
// The coordinate system (EPSG code) a fresh installation's boreholes take when their
// general data name none: eastings and northings in metres of ETRS89 / UTM zone 32N.
inline constexpr qint32 DefaultCoordinateSystemEPSG = 25832;

struct TDefaultSystemLibraryFile {
  QString Name;                                        // inside the system-library folder
  std::function<void(const QString& AFileName)> Write;  // writes the whole file
  bool InConfigFolder = false;                         // in the configuration folder instead
};

// The library in memory, as the writer stores it.
struct TDefaultSystemLibrary {
  TDefaultSystemLibrary();
  ~TDefaultSystemLibrary();
  TDefaultSystemLibrary(TDefaultSystemLibrary&&) noexcept;
  TDefaultSystemLibrary& operator=(TDefaultSystemLibrary&&) noexcept;

  std::unique_ptr<TVClass_ObjectTypeDefinitions> ObjectTypeDefinitions;
  std::unique_ptr<TVClass_DictionaryRegistration> DictionaryRegistration;
  std::vector<std::unique_ptr<TVClass_Dictionary>> Dictionaries;  // each written as descriptor + ".GSD"
  std::unique_ptr<TVClass_InputMaskRegistration> InputMaskRegistration;
  std::vector<std::unique_ptr<TVClass_Mask>> Masks;  // each written as descriptor + ".GBM"
  std::unique_ptr<TVClass_MeasurementDescription> MeasurementDescription;
  std::vector<TDefaultSystemLibraryFile> Files;

  void AddFile(const QString& AName, std::function<void(const QString& AFileName)> AWrite);
  // A file of the configuration folder (written only when that folder is given).
  void AddConfigFile(const QString& AName, std::function<void(const QString& AFileName)> AWrite);
  TVClass_Dictionary* AddDictionary(std::unique_ptr<TVClass_Dictionary> ADictionary);
  TVClass_Mask* AddMask(std::unique_ptr<TVClass_Mask> AMask);
};

using TDefaultSystemLibraryContribution = std::function<void(TDefaultSystemLibrary& ALibrary)>;
// Adds a contribution under a name; a second registration under the same name
// replaces the first.
void RegisterDefaultSystemLibraryContribution(const QString& AName, TDefaultSystemLibraryContribution AContribution);

// The base content followed by every contribution. The classes must be registered.
TDefaultSystemLibrary BuildDefaultSystemLibrary();

// Writes the library into ASyslib (created when missing) and the unit conversion
// file and the configuration-folder files into AConfigFolder (nothing there when it is empty). A file that exists
// already, whatever the case of its name, is left as it is. Answers the files
// written, in writing order.
QStringList WriteDefaultSystemLibrary(const QString& ASyslib, const QString& AConfigFolder = QString());

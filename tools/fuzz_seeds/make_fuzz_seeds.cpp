// Writes the seed corpora of the fuzz targets (tests/fuzz) from the writers: every
// registered class in each stored form, and texts made by the formatters.
// Usage: vardok_make_fuzz_seeds <folder>; one sub-folder per target.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPasswordDigestor>
#include <cstdio>
#include <optional>
#include <tuple>

#include "exchange/compare/document_import_rules.h"
#include "data/databases/document_item.h"
#include "exchange/xml/xml_template.h"
#include "graphics/elements/user_palette.h"
#include "drawing/default_libraries.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "data/databases/document_structure.h"
#include "framework/classes/vardok_rtf.h"
#include "core/date_text.h"
#include "core/ini_files.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "framework/persistent/class_id_table.h"
#include "support/ansi_stream.h"
#include "support/emf_builder.h"
#include "support/zip_entries.h"
#include "support/legacy_graphic_streams.h"
#include "support/legacy_user_palette.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/stored_texts.h"
#include "framework/persistent/vardok_stream.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/unit_system.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/syslib/default_system_library.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_sql_step.h"
#include "exchange/publication/sql_params.h"
#include "framework/classes/localize_strings.h"
#include "core/web_object_ids.h"
#include "data/queries/query_model.h"
#include "model/tables/memory_table.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "data/objects/vardok_object.h"
#include "core/zip/zip_helpers.h"
#include "data/queries/layer/layer_query.h"
#include "gis/editor/geometry_editor.h"
#include "gis/kernel/gis_viewer.h"
#include "drawing/world_points_3d.h"
#include "data/queries/query.h"
#include "data/queries/layer_query_version7.h"
#include "service/web_token.h"
#include "core/spreadsheets/excel_adapter.h"
#include "exchange/import/mes_import.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "framework/persistent/string_list.h"
#include "model/tables/comparison_lists.h"
#include "service/config/datapools.h"
#include "service/config/method_restrictions.h"
#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/config/web_password.h"
#include "service/config/users_and_groups.h"
#include "graphics/document/graphic.h"
#include "model/links/portal_links.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/elements/draw_polyline.h"
#include "drawing/draw_options.h"
#include "drawing/poly_points.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/picture.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/web_server_config.h"
#include "gis/maps/vore_map.h"
#include "model/dictionaries/id_list.h"
#include "gis/coordinates/format_converter.h"
#include "exchange/dataseq/data_seq_import_filters_defs.h"
#include "exchange/settings/build_updates.h"
#include "exchange/settings/grid_views.h"
#include "gis/generators/interpol_srf_settings.h"
#include "graphics/reports/mes_value_extensions.h"
#include "framework/persistent/legacy/legacy_stream_builder.h"
#include "service/http_server.h"
#include "service/vardok_service.h"

namespace {

// The output folder as given on the command line. main sets it before the first group of seeds
// runs, because Seed puts it in front of each path; nothing changes it afterwards.
QString Root;
// Counts the writes that succeeded, for the line main prints at the end. RequestInputSeeds also
// builds file names from it, such as "web_" and the running number, to keep them apart where the
// input itself cannot be a file name. A seed added to an earlier group therefore shifts those
// numbers, and an output folder that is used again keeps the files of the former numbering beside
// the new ones.
int Written = 0;

// Writes one input as Root/target/name. A second call with the same target and name replaces the
// first file but still counts as written. The name must not hold a "/", as only the target's own
// folder is made here. A failed write ends the whole program with status 1, so a corpus with gaps
// in it is not taken for a complete one.
void Seed(const char* target, const QString& name, const QByteArray& bytes) {
  const QString folder = Root + QLatin1Char('/') + QLatin1String(target);
  // The result is not looked at: when the folder cannot be made, opening the file below fails and
  // reports the path.
  QDir().mkpath(folder);
  QFile f(folder + QLatin1Char('/') + name);
  // Opening for writing alone empties an existing file, so no tail of a longer older seed stays
  // behind. A write that takes fewer bytes than it was given is treated like a file that cannot be
  // opened.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
    std::exit(1);
  }
  ++Written;
}

// A number as two bytes, low byte first, the form in which the inputs carry class ids, message ids
// and page numbers. 135 gives 87 00 and 1888, which is 0x0760, gives 60 07.
QByteArray Id(quint16 id) {
  return QByteArray(1, char(id & 0xFF)) + QByteArray(1, char(id >> 8));
}

// A text in UTF-8 with a zero byte behind it, so that several texts can stand one after the other
// in one input. The last part of an input mostly goes without it and runs to the end of the data.
// An empty text is a single zero byte, which is why QByteArray(1, '\0') and Z(QString()) write the
// same.
QByteArray Z(const QString& s) { return s.toUtf8() + QByteArray(1, '\0'); }

// Makes one object of each registered class with its default values and stores it in the binary,
// XML and JSON forms, with the class name as file name. The mode bytes in front come from a
// running count, which spreads the modes over the classes instead of writing each class in each
// mode.
void ClassSeeds() {
  int n = 0;
  for (const TVardokClassIdRow& row : VardokClassIdTable()) {
    // An id of the table without a registered class gives no seed. The class tables have to be
    // registered before this function runs, otherwise the loop passes over the rows in silence.
    if (!GetVardokClass(row.id)) continue;
    const QString name = QString::fromLatin1(row.name);
    try {
      // The pointer owns the object, so it is freed at the end of the block and also when one of
      // the save calls below throws.
      std::unique_ptr<TV_Vardok> o = CreateVardokClassByID(row.id);
      TVardokStream s;
      o->SaveVardokClassToStream(s);
      const QByteArray binary = s.Data();
      const QByteArray xml = o->SaveToClassXMLString().toUtf8();
      // The class id tells the target what to create, and the byte behind it runs 0, 1, 2, 3, 0
      // and so on, one road of the stream loader per class.
      Seed("stream_load", name, Id(row.id) + QByteArray(1, char(n % 4)) + binary);
      // Here the stream stands without its class id. In front of it come the low eight bits of the
      // count, which start again at 0 after 256 classes, seven fixed bytes and a zero byte. The
      // length 7 is written out, so the number and the literal have to change together.
      Seed("stream_reader", name, QByteArray(1, char(n)) + QByteArray("\x01\x02\x0e\x0f\x17\x17\x16", 7) +
                                      QByteArray(1, '\0') + binary);
      // The mode byte alternates between 0 and 1, so neighbouring classes of the table take
      // different ways through the XML reader.
      Seed("class_xml", name, Id(row.id) + QByteArray(1, char(n % 2)) + xml);
      Seed("class_json", name, Id(row.id) + o->SaveToClassJSONString().toUtf8());
      // One class in eight is enough for the plain tree reader, which gets the XML with nothing in
      // front: the classes counted 0, 8, 16 and so on.
      if (n % 8 == 0) Seed("node_tree_xml", name, xml);
      // Reached only when the stores above went through. After a class that threw, the next one
      // takes over the same count and the same mode bytes.
      ++n;
    } catch (const std::exception& e) {
      // A class that cannot be made or saved is reported and left out, and the run goes on with
      // the next row. This does not change the exit status, unlike a file that cannot be written.
      // Seeds of the class that were written before the exception stay in the folder.
      std::fprintf(stderr, "%s: %s\n", row.name, e.what());
    }
  }
}

// Writes the inputs of the text readers: dates, numbers, formats, macros, units, ini texts and
// memory tables. Where the program has a formatter for the kind, the text comes from it, so the
// reader starts from the program's own output; the odd forms beside them are written by hand.
void TextSeeds() {
  // Dates are day counts with the time as a fraction. The half is noon, and 1234 of the day's
  // 86400000 milliseconds are added, so the time is 12:00:01.234 and the formats with seconds or
  // milliseconds have something other than zeros to show.
  const double when = 45322.5 + 1234.0 / 86400000.0;
  // A date_text input is a pattern, its zero byte and the text to read. The pattern need not be
  // the one the text was written with: the full form stands behind a pattern for a date alone.
  Seed("date_text", QStringLiteral("full"), Z(QStringLiteral("dd.mm.yyyy")) + StrFormatDateTimeFull(when).toUtf8());
  Seed("date_text", QStringLiteral("iso"), Z(QStringLiteral("yyyy-mm-dd")) + StrFormatDateTimeISO(when).toUtf8());
  // The time of day has no date pattern to go with it, so the first part is empty and the input
  // begins with a zero byte.
  Seed("date_text", QStringLiteral("time"), Z(QString()) + StrFormatTimeOfDay(when).toUtf8());
  Seed("date_text", QStringLiteral("dmyhm"), Z(QStringLiteral("d/m/yy")) + StrFormatDateTimeDMYHM(when).toUtf8());
  // Two zero-ended texts stand before the value: a date pattern and a separator, as the seed
  // "configured" fills them. When both are empty, the input starts with two zero bytes and the
  // value follows at once.
  Seed("field_values", QStringLiteral("record"), Z(QString()) + Z(QString()) + QByteArray("01.12.2026"));
  Seed("field_values", QStringLiteral("iso"), Z(QString()) + Z(QString()) + QByteArray("2024-03-15"));
  Seed("field_values", QStringLiteral("configured"), Z(QStringLiteral("yyyy/mm/dd")) + Z(QStringLiteral("/")) +
                                                        QByteArray("2026/12/01"));
  Seed("field_values", QStringLiteral("stamp"), Z(QStringLiteral("m/d/yy")) + Z(QStringLiteral("/")) +
                                                   QByteArray("12/1/26 10:30"));
  // There is no month 13 and no day 45, so this text has the shape of an ISO date without being
  // one and takes the way of a value that is turned down.
  Seed("field_values", QStringLiteral("refused"), Z(QString()) + Z(QString()) + QByteArray("2026-13-45"));
  // Both parts are zero-ended here, the text with its section signs and a second text. The sign
  // U+00A7 is two bytes in UTF-8, so a reader that counts bytes and one that counts characters
  // come to different positions behind it.
  Seed("layer_text_sections", QStringLiteral("sections"),
       Z(QStringLiteral("$PETRO$\u00A7, $PETRO$\u00A7 rest")) + Z(QStringLiteral("[x]")));
  Seed("layer_text_sections", QStringLiteral("lone"), Z(QStringLiteral("a\u00A7b \u00A7\u00A7 c")) + Z(QString()));
  Seed("layer_text_sections", QStringLiteral("markers"),
       Z(QStringLiteral("\u00A7a\u00A7\u00A7b\u00A7")) + Z(QStringLiteral("\u00A7")));

  // Numbers the files and is raised once per value, after the three forms are written: fixed2,
  // exp2 and grouped2 all show 1e300.
  int i = 0;
  // The values sit at the edges of a double: 0.1 has no exact binary form, 1e300 needs some 300
  // digits in fixed notation, 4.9e-324 is the smallest positive value, and 1e15 is near the 15
  // digits that a double keeps in any case.
  for (const double v : {0.1, -1234.5678, 1e300, 4.9e-324, 1e15}) {
    // The first byte is the target's parameter, 3 for the fixed form and 2 for the two others, and
    // the number text follows to the end of the input.
    Seed("number_text", QStringLiteral("fixed%1").arg(i), QByteArray(1, char(3)) + StrFormatFloatFixed(v, 3).toUtf8());
    Seed("number_text", QStringLiteral("exp%1").arg(i), QByteArray(1, char(2)) + StrFormatFloatExponent(v).toUtf8());
    // The German locale has "." between the thousands and "," before the decimals, the reverse of
    // the other two forms, so the same digits reach the reader with the marks exchanged.
    Seed("number_text", QStringLiteral("grouped%1").arg(i),
         QByteArray(1, char(2)) + StrFormatFloatGrouped(v, 2, QLocale(QLocale::German)).toUtf8());
    ++i;
  }
  // Stored plain texts at the edges of the exact short road: 2^53 and one more, 22 and
  // 23 decimals, 19 and 20 significant digits.
  i = 0;
  // A double holds whole numbers without gaps up to 9007199254740992. The next one,
  // 9007199254740993, has no double of its own and must be rounded, here with a minus sign.
  for (const char* plain : {"9007199254740992", "-9007199254740993", "0.0000000000000000000001",
                            "1.00000000000000000000001", "1234567890123456789", "-12345678901234567890.5"})
    Seed("number_text", QStringLiteral("plain%1").arg(i++), QByteArray(1, char(8)) + QByteArray(plain));
  i = 0;
  // One file per format text, f0 to f7. The eight bytes before the format and the number behind it
  // stay the same, so these seeds differ in nothing but the format.
  for (const char* format : {"8.3", "2cutdec", ".2p*0.001", "1grdDS,", "sig3", ".1a", "dE", "2+"}) {
    QByteArray base(8, '\0');
    Seed("number_formats", QStringLiteral("f%1").arg(i++),
         base + Z(QString::fromLatin1(format)) + StrFormatFloatDot(-12.345).toUtf8());
  }

  // Arguments: a kind byte (0 int32, 2 double, 3 text) and the value.
  const auto argInt = [](qint32 v) {
    // The kind byte 0 and the number in four bytes, low byte first. 8 gives 00 08 00 00 00 and -1
    // gives 00 FF FF FF FF. The cast to an unsigned number comes before the shift, so a negative
    // value is moved as plain bits.
    QByteArray b(1, '\0');
    for (int i = 0; i < 4; ++i) b.append(char((quint32(v) >> (8 * i)) & 0xFF));
    return b;
  };
  const auto argDouble = [](double v) {
    // The kind byte 2 and the eight bytes of the double as they lie in memory. The seed therefore
    // has the byte order of the machine that makes it.
    QByteArray b(1, '\2');
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
    return b;
  };
  // The kind byte 3 and a zero-ended text. The zero byte is needed here, since further arguments
  // may follow.
  const auto argText = [](const QString& v) { return QByteArray(1, '\3') + Z(v); };
  // The text comes from the message table, not from a copy here, so the seed follows a change of
  // the message; the message tables must be loaded before. A number and two texts are offered as
  // its arguments.
  Seed("vformat", QStringLiteral("1888"),
       Id(1888) + Z(GetMsgText(1888)) + argInt(5) + argText(QStringLiteral("name")) +
           argText(QStringLiteral("x")));
  Seed("vformat", QStringLiteral("1686"), Id(1686) + Z(GetMsgText(1686)) + argText(QStringLiteral("a.sys")));
  // Id 0 goes with a format of our own. Its two "*" take 8 and 2 from the arguments as width and
  // decimals and leave 1.5 for the number itself. There are ten conversions and six arguments, so
  // the later ones find none left.
  Seed("vformat", QStringLiteral("widths"),
       Id(0) + Z(QStringLiteral("%-*.*f|%3:x|%.5d|%s|%u|%e|%g|%n|%m|%p")) + argInt(8) + argInt(2) +
           argDouble(1.5) + argInt(-1) + argText(QStringLiteral("12")) + argDouble(1e300));

  // Three parts: a condition with a placeholder, the parameter's name and the value a user would
  // type. The apostrophe of the value matters as soon as it is placed in a quoted SQL text, where
  // it has to be doubled.
  Seed("table_selection", QStringLiteral("string"),
       Z(QStringLiteral("$WAS:WELL$ = %STRINGPARAM")) + Z(QStringLiteral("Well")) + QStringLiteral("O'Brien").toUtf8());
  // The placeholder is in small letters and the value has a decimal comma, where SQL wants a
  // point.
  Seed("table_selection", QStringLiteral("number"),
       Z(QStringLiteral("$WAS:DEPTH$ > %numericparam")) + Z(QStringLiteral("Depth")) + QStringLiteral("2,5").toUtf8());
  Seed("table_selection", QStringLiteral("date"),
       Z(QStringLiteral("$WAS:DATE$ >= %DATEPARAM")) + Z(QStringLiteral("From")) + QStringLiteral("20240131").toUtf8());
  // No placeholder in the condition this time; the value is a complete condition of its own with
  // two fields and an OR.
  Seed("table_selection", QStringLiteral("whole"), Z(QStringLiteral("$A$ > 1")) + Z(QStringLiteral("A")) +
                                                       QStringLiteral("$A$ > 5 OR $B$ LIKE 'x%'").toUtf8());

  // The template is followed by two "name=value" texts, of which the last has no zero byte. The
  // second macro has a condition and texts to put before and after the value, so it needs DEPTH
  // both for the test and for the output.
  Seed("text_macros", QStringLiteral("plain"),
       Z(QStringLiteral("Borehole $NAME$ at $%COND[#DEPTH#>0][ (][m)]DEPTH$")) + Z(QStringLiteral("NAME=B1")) +
           QStringLiteral("DEPTH=12.5").toUtf8());
  // The same two names in an SQL text, once within quotes and once bare. The apostrophe of the
  // first value would end the quoted text if it went in as it is.
  Seed("text_macros", QStringLiteral("sql"),
       Z(QStringLiteral("SELECT * FROM T WHERE A = '$NAME$' AND B = $DEPTH$")) + Z(QStringLiteral("NAME=O'Brien")) +
           QStringLiteral("DEPTH=3").toUtf8());

  // Two option bytes, the template and three values, the last one open. The template mixes the
  // macro forms: a field with a format number, optional texts in brackets, an alternative behind
  // "|" and a calculation.
  Seed("record_text_macros", QStringLiteral("layer"),
       QByteArray(2, '\0') + Z(QStringLiteral("$DEPTH@0$$[, ]PETRO$$[ (]COLOR[)]$ {$COLOR$|-} %CALC[$DEPTH$*2]")) +
           Z(QStringLiteral("2.5")) + Z(QStringLiteral("Sand")) + QStringLiteral("grey").toUtf8());
  // The first option byte differs from the seed above and the input ends after two values instead
  // of three. The template closes with a single backslash that has nothing behind it to escape.
  Seed("record_text_macros", QStringLiteral("formats"),
       QByteArray(1, '\x0D') + QByteArray(1, '\0') +
           Z(QStringLiteral("$FZLAYER(*; ).PETRO$ $PETRO@PadLeft(8,0)$ $PETRO@Copy(1,3)$ $%COND[#DEPTH#>1]PETRO$\\")) +
           Z(QStringLiteral("1")) + QStringLiteral("Clay").toUtf8());
  // An option byte, the template and three more texts. Behind the two proper macros stand "$"
  // signs that do not pair up as a macro would need, so the scan for the closing sign has to cope
  // with a leftover.
  Seed("graphic_texts", QStringLiteral("table"),
       QByteArray(1, '\x02') + Z(QStringLiteral("Ca $[max ]ION:CA@MAX[ mg/l]$, $ION:CA@PERCENTIL(90)$ $ $x$")) +
           Z(QStringLiteral("ION:CA")) + Z(QStringLiteral("12.5")) + QStringLiteral("3").toUtf8());
  // Each macro names its value in another way: by a prefix, by a prefix with a number, with "~"
  // for a unit form, in angle brackets, and with a condition and texts around it. The two last
  // parts are object ids, so the values have to be looked up per object.
  Seed("graphic_texts", QStringLiteral("object"),
       QByteArray(1, '\x04') +
           Z(QStringLiteral("$LOC.ION:CA@MAX$ $SMP(2).ION:CA@COUNT$ $FIL(1).ION:CA@MIN$ $ION:CA~US$ $ION:CA~UL$ "
                            "$ION:CA<#Unit>$ $[a]%COND[#X#>1]ION:CA@LAST[b]$")) +
           Z(QString()) + Z(QStringLiteral("0A12340001PRB001")) + QStringLiteral("0A12340002PRB002").toUtf8());
  // The macros stand between RTF control words and braces. Putting in a value must leave the
  // braces balanced.
  Seed("graphic_texts", QStringLiteral("rtf"),
       QByteArray(1, '\x05') + Z(QStringLiteral("{\\rtf1\\ansi {\\b Ca }$ION:CA@MAX$ $ION:CA~US$}")) + Z(QString()) +
           QStringLiteral("0A12340001PRB001").toUtf8());
  // Ten parts in a row, the last one open. In the formula "+", ";" and "*" occur between macros
  // and within one, so it cannot be split at these signs alone. The zero byte in the middle is an
  // empty text, and removing it would move all later parts up by one place.
  Seed("macro_parser", QStringLiteral("formula"),
       Z(QStringLiteral("$A@B(0.5)$+$B$*$%PI$+$%COND[#DEPTH#>1]COUNT>DEPTH$+$A+B;A*B@M$")) +
           Z(QStringLiteral("$A$ > 0 AND $T$ = 'x'")) + Z(QStringLiteral("A is $[ca. ]A[ m]$ [A]")) +
           QByteArray(1, '\0') + Z(QStringLiteral("0A12340001BOR001")) + Z(QStringLiteral("-3")) +
           Z(QStringLiteral("4")) + Z(QStringLiteral("x")) + Z(QStringLiteral("2")) +
           QStringLiteral("{\"coordinates\":[7.1, 50.5]}").toUtf8());

  // Six zero-ended texts, units and expressions of units with a number text at the end, and then
  // eight zero bytes. The number has a decimal comma.
  Seed("unit_system", QStringLiteral("affine"),
       Z(QStringLiteral("MakeAffine(273.15,1)*K")) + Z(QStringLiteral("1000*m^2/s")) + Z(QStringLiteral("x2*x1")) +
           Z(QStringLiteral("ft")) + Z(QStringLiteral("m")) + Z(QStringLiteral("12,5")) + QByteArray(8, '\0'));

  // The ini text is filled through its own class, so the bytes have the layout that the program
  // writes. The first value ends in a backslash, which must not be read as joining the next line.
  TIniText ini;
  ini.WriteValue(QStringLiteral("Settings"), QStringLiteral("Folder"), QStringLiteral("C:\\Data\\"));
  ini.WriteValue(QStringLiteral("Settings"), QStringLiteral("Count"), QStringLiteral("12"));
  ini.WriteValue(QStringLiteral("Other"), QStringLiteral("Name"), QStringLiteral("x"));
  // Section and key to look up come first and are zero-ended; the file's bytes come last, as they
  // have no length of their own.
  Seed("ini_files", QStringLiteral("plain"), Z(QStringLiteral("Settings")) + Z(QStringLiteral("Count")) + ini.Bytes());
  TIniText registry;
  // Must be switched on before the value is written: the key holds "=" and ";", which would
  // otherwise be taken for the end of the name and the start of a comment.
  registry.SetQuotedNames(true);
  registry.WriteValue(QStringLiteral("Forms\\Layout"), QStringLiteral("Key=with;odd"), QStringLiteral("5"));
  // In UTF-16 each plain letter has a zero byte behind it, so the file cannot be zero-ended like
  // the parts before it. It has to stay the last part of the input.
  registry.SetEncoding(TIniText::TEncoding::Utf16LE);
  Seed("ini_files", QStringLiteral("registry"),
       Z(QStringLiteral("Forms\\Layout")) + Z(QStringLiteral("Key=with;odd")) + registry.Bytes());

  // A table with a text, a floating-point, a whole-number and a blob column, so the JSON shows how
  // each of these field types is written.
  TVardokMemTable table;
  table.CreateDataSet({{QStringLiteral("NAME"), ftWideString, 20},
                       {QStringLiteral("DEPTH"), ftFloat, 0},
                       {QStringLiteral("COUNT"), ftInteger, 0},
                       {QStringLiteral("DATA"), ftBlob, 0}});
  // The values go by the order of the fields above. The blob holds the bytes 1 and 2, which are no
  // printable characters and have to be encoded in the JSON.
  table.AppendRecord({QStringLiteral("B1"), 12.5, 3, QByteArray("\x01\x02", 2)});
  // A row without a value in any of its columns, so that the null of each field type is in the
  // seed as well.
  table.AppendRecord({QVariant(), QVariant(), QVariant(), QVariant()});
  Seed("memory_table_json", QStringLiteral("rows"), table.SaveToJSONString().toUtf8());
  // A table as people post it: numbers written as text with "," as decimal point.
  Seed("memory_table_json", QStringLiteral("decimal_texts"),
       QByteArray("{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"DEPTH\",\"Type\":\"Float\"},"
                  "{\"Name\":\"Value\",\"Type\":\"String\"}],\"Rows\":[[\"1,5\",\"2,25\"],[\" -.5e3 \",\"n.b.\"]]}"));
}

// The system files as their classes write them, and a request's parts as the
// service's own token issuer writes them.
void SystemAndRequestSeeds() {
  // Saves an object through the same call that writes the files and returns the bytes.
  const auto saved = [](TV_Vardok& o) {
    TVardokStream s;
    o.SaveVardokClassToStream(s);
    return s.Data();
  };
  // The first byte chooses the reader: 0 for the object types, 1 for the measurement description
  // and 2 for the units. The new object is a temporary of this line; it lives until the whole
  // expression is done, which is long enough for saving.
  Seed("system_files", QStringLiteral("ltpdef"),
       QByteArray(1, '\0') + saved(*TVClass_ObjectTypeDefinitions::CreateRoot()));
  Seed("system_files", QStringLiteral("invdef"),
       QByteArray(1, '\1') + saved(*TVClass_MeasurementDescription::CreateRoot()));
  Seed("system_files", QStringLiteral("units"), QByteArray(1, '\2') + saved(*TVClass_VUnitSystem::CreateRoot()));
  // The same parameter CL stands in both lists, so a reader may not expect a name to be unique
  // over the whole file.
  Seed("measurement_text_files", QStringLiteral("programmes"),
       QByteArray(1, '\0') + QByteArray("[FIELDLISTS]\r\n[Basic]\r\nCA\r\nCL\r\n[Other]\r\nCL"));
  // The name Z0 comes back in small letters, and the unit in brackets is filled once and empty
  // once.
  Seed("measurement_text_files", QStringLiteral("complist"),
       QByteArray(1, '\1') + QByteArray("[COMPLIST]\r\nLimits\r\nZ0\r\n2020\r\nz0\r\nCA=5.0[mg/l]\r\nCL=0.25[]"));
  // The registration and the masks of the default system library.
  TDefaultSystemLibrary library = BuildDefaultSystemLibrary();
  // Byte 0 marks the registration and byte 1 one of the masks it registers; both go to the same
  // target.
  Seed("input_masks", QStringLiteral("mskreg"), QByteArray(1, '\0') + saved(*library.InputMaskRegistration));
  // The descriptor in small letters is the file name. Descriptors that differ in nothing but their
  // case would end up in one file.
  for (const auto& mask : library.Masks)
    Seed("input_masks", mask->Descriptor().toLower(), QByteArray(1, '\1') + saved(*mask));

  // The token below is made under this key. A target that checks with a different one would only
  // reach the way of a token that does not match, so the two have to be kept the same.
  const QByteArray key("fuzz-test-key-0123456789abcdef");
  // Byte 0 and three parts: a query text with percent signs and "+", an authorization header of
  // the Basic form and the token. The query holds an umlaut as two encoded bytes, which have to be
  // decoded together.
  Seed("web_request", QStringLiteral("token"),
       QByteArray(1, '\0') + Z(QStringLiteral("Name=B%201&Depth=12.5&x=%C3%A4+b")) +
           Z(QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("admin:secret").toBase64())) +
           IssueWebToken(QStringLiteral("admin"), key, 1000).toUtf8());
  // The colon has two jobs here: it joins two object ids in one value and parts the name and the
  // arguments of a tool in another.
  Seed("url_params", QStringLiteral("plugin"),
       QByteArray("ObjectID=AB12CD0001BOR:AB12CD0002BOR&ObjectType=0&MethodID=14&MethodParams=Tool:a:b"));
  // Encoded blanks around the first name and its value, and an empty item between two "&".
  Seed("url_params", QStringLiteral("single"), QByteArray("%20ObjectID=AB12CD0001BOR000%20&&ObjectType=1&MethodID=3"));
  // Byte 1 has the target issue a token itself. The header is empty and the last part is the user
  // name.
  Seed("web_request", QStringLiteral("issue"), QByteArray(1, '\1') + Z(QStringLiteral("a=1")) + Z(QString()) + "user");
  // The name before the cookie header has a capital letter and the header holds a cookie with
  // nothing to do with the device, so byte 1 is what leads to a signed one.
  Seed("device_cookies", QStringLiteral("signed"), QByteArray(1, '\1') + Z(QStringLiteral("Admin")) + "theme=dark");
  // Two cookies of the same name, the first with the usual number of parts and a made-up
  // signature, the second with two short parts. A reader that looks at one of them only must still
  // come to a clear answer.
  Seed("device_cookies", QStringLiteral("forged"),
       QByteArray(1, '\0') + Z(QStringLiteral("admin")) +
           "VardokDevice=YWRtaW4.00112233445566778899aabbccddeeff.1700000000.c2lnbmF0dXJl; VardokDevice=x.y");
  // Tagged under the fuzz target's own secret.
  SetWebObjectIDSecret(QByteArrayLiteral("fuzz-object-id-secret-0123456789"));
  // The two leading bytes are the number 0x1234, low byte first, with which the object id behind
  // them is encoded. The target needs the same number to read the id back, so the bytes and the
  // argument of EncodeWebObjectID change together. Then follow the query parameters, an SQL
  // template and a table as JSON, which may contain no zero byte of its own trouble as it is the
  // open last part.
  Seed("data_requests", QStringLiteral("raw"),
       QByteArray("\x34\x12", 2) + Z(EncodeWebObjectID(QStringLiteral("AB12CD0001BOR000"), 0x1234)) +
           Z(QStringLiteral("N=O'Brien&Sort=1&ObjectID=00")) +
           Z(QStringLiteral("SELECT * FROM T WHERE A = '<#Param Name=N>' <#Condition Name=Sort ConditionValue=1 "
                            "ConditionTrue=\"ORDER BY <#Quote>A<#Quote>\">")) +
           "{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"PRJ_ID\",\"Type\":\"String\","
           "\"Size\":6},{\"Name\":\"Datasequence\",\"Type\":\"DataSet\"}],\"Rows\":[[\"AB12CD\",\"{}\"]]}");
  // The parameter with an apostrophe is put into a LIKE text between percent signs, and once more
  // between quotes that are tags themselves. Doubled apostrophes stand beside it, and the last
  // quoted text has no closing quote, so the scan reaches the end while still inside it.
  Seed("data_requests", QStringLiteral("quoted"),
       QByteArray("\x34\x12", 2) + Z(QString()) + Z(QStringLiteral("N=O'Brien&M=x")) +
           Z(QStringLiteral("SELECT * FROM T WHERE A LIKE '%<#Param Name=N>%<#Param ID=M>''s' AND B = "
                            "<#Quote><#Param Name=N><#Quote> AND C = 'it''s")) +
           "{}");
  // A general-data row with a fault of each kind: words in number columns, true in a number
  // column, a number in a text column.
  Seed("data_requests", QStringLiteral("kinds"),
       QByteArray("\x34\x12", 2) + Z(QString()) + Z(QStringLiteral("General=True")) + Z(QString()) +
           "{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"XCOORD\",\"Type\":\"Float\"},"
           "{\"Name\":\"FINDEPTH\",\"Type\":\"Float\"},{\"Name\":\"EPSG\",\"Type\":\"Integer\"},{\"Name\":"
           "\"DRILLDAT\",\"Type\":\"Date\"},{\"Name\":\"NAME\",\"Type\":\"WideString\",\"Size\":40},{\"Name\":"
           "\"OK\",\"Type\":\"Boolean\"}],\"Rows\":[[\"east\",true,4326.5,\"2026-13-45\",12.5,1],"
           "[\"1,5\",\"deep\",null,null,\"B1\",false]]}");
  // Texts of a table and of a container's table that hold bytes that are no UTF-8, and an
  // escaped lone surrogate.
  Seed("data_requests", QStringLiteral("undecodable"),
       QByteArray("\x34\x12", 2) + Z(QString()) + Z(QStringLiteral("General=True")) + Z(QString()) +
           "{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"REMARK\",\"Type\":\"WideString\"},"
           "{\"Name\":\"NAME\",\"Type\":\"WideString\"}],\"Rows\":[[\"a\xFF" "b\",\"f\xFCr\"],[\"a\\ud800b\",\"a\xED\xA0\x80\"]]}");
  // The byte C3 opens a two-byte character in UTF-8, and the "(" behind it cannot continue one.
  // The fault sits in a table within a container, one level deeper than in the seed above.
  Seed("data_requests", QStringLiteral("undecodable_well"),
       QByteArray("\x34\x12", 2) + Z(QString()) + Z(QStringLiteral("Well=True")) + Z(QString()) +
           "{\"TVClass_VardokDataContainer\":{\"VardokDatasets\":[{\"Descriptor\":\"BORECAS\",\"Dataset\":{\"Fields\":"
           "[{\"Name\":\"ELCODE\",\"Type\":\"WideMemo\"}],\"Rows\":[[\"V\xC3(\"]]}}]}}");
  // A well's construction as a posted container of its tables.
  Seed("data_requests", QStringLiteral("well"),
       QByteArray("\x34\x12", 2) + Z(QString()) + Z(QStringLiteral("Well=True")) + Z(QString()) +
           "{\"TVClass_VardokDataContainer\":{\"VardokDatasets\":[{\"Descriptor\":\"BORECAS\",\"DataFormat\":3,"
           "\"Dataset\":{\"Format\":\"VardokMemTable\",\"Version\":1,\"Fields\":[{\"Name\":\"TOURID\",\"Type\":"
           "\"Integer\",\"Size\":0},{\"Name\":\"ELCODE\",\"Type\":\"WideMemo\",\"Size\":8},{\"Name\":\"ELBEG\","
           "\"Type\":\"Float\",\"Size\":0}],\"Rows\":[[1,\"VR\",0],[1,\"FR\",\"6,5\"]]}},{\"Descriptor\":"
           "\"BOREDIA\",\"Dataset\":{\"Fields\":[],\"Rows\":[]}}]}}");
}

// Delimited tables, device files, data-sequence texts and edit masks (first byte: reader and delimiter).
void TableTextSeeds() {
  // A quoted field may hold the delimiter and even a line break. Counted by the quotes this is
  // three rows, of which the last has two fields instead of three; counted by line ends it would
  // be four.
  Seed("table_text", QStringLiteral("csv"), QByteArray(1, char(0x80)) + "a;b;c\n1;\"x;y\";3\n\"multi\nline\";2");
  // Quotes at the wrong places: one that is opened and closed only rows later, one in the middle
  // of a field and one that stays open to the end of the text.
  Seed("table_text", QStringLiteral("stray_quote"), QByteArray(1, char(0x80)) + "N;V\n\"B1;1\nB2;2\n\"12\" pipe;x\nB3;\"3");
  Seed("table_text", QStringLiteral("device"),
       QByteArray(1, char(0x11)) + "PPA>Temp\\x\\1\\C\r\nOCT>S1\\01.02.2020 10:15\\a\\b\\c\\d\\N\r\nEST>P\r\n");
  // The length 4 is given because the constructor would otherwise stop at the first zero byte.
  // Behind the four bytes come lines with a blank line between them and one with a column too
  // many.
  Seed("table_text", QStringLiteral("blob"), QByteArray(1, char(2)) + QByteArray("\x07\0\0\0", 4) + "1.0\t5\n\n2.0\t7\tx");
  // The mask stands first and is zero-ended, the text to fit into it follows. The text has the
  // digits and letters of the mask but not its slash.
  Seed("table_text", QStringLiteral("mask"), QByteArray(1, char(3)) + Z(QStringLiteral("!99/LL;0; ")) + "12AB");
  // The eight bytes of a double in the machine's own order, as in the arguments of TextSeeds.
  auto number = [](double v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
  // The curve's head is 17 bytes long: the mode 0, the number 0.01 and eight zero bytes.
  QByteArray curve = QByteArray(1, '\0') + number(0.01) + QByteArray(8, '\0');
  // Each point takes another 17 bytes, x, ten times x and a zero byte, so 1.5 is written with 15.
  // The four points make the whole input 85 bytes long. The x values start below zero and pass
  // through it.
  for (double x : {-0.5, 0.0, 0.5, 1.5}) curve += number(x) + number(x * 10) + QByteArray(1, '\0');
  Seed("table_series", QStringLiteral("curve"), curve);
  // Mode 1, then a byte 3 before the three limits that the loop adds.
  QByteArray lists = QByteArray(1, '\1') + QByteArray(1, '\3');
  // A limit takes eleven bytes: three zero bytes and the eight of the double. The limits rise from
  // 10 to 40.
  for (double limit : {10.0, 20.0, 40.0}) lists += QByteArray(1, '\0') + QByteArray(1, '\0') + QByteArray(1, '\0') + number(limit);
  // Three more zero bytes and three number texts, the last one open. 15 and 0.5 and 50 lie
  // between, below and above the limits.
  lists += QByteArray(3, '\0') + Z(QStringLiteral("15")) + Z(QStringLiteral("0.5")) + "50";
  Seed("table_series", QStringLiteral("lists"), lists);
}

// Data-sequence import files: a reduced column file, a CSV file, a UniPlot text and a
// small ROST set.
void DataSequenceImportSeeds() {
  // Besides plain columns the file has a NaN and a number with an exponent.
  Seed("dataseq_import", QStringLiteral("columns"), QByteArray(1, char(0x10)) + "1 5 7\n2 1 NaN\n3 9 8\n4 3 1.5E-3\n");
  // The second row has nothing between its two commas, so a value is missing in the middle, not at
  // the end.
  Seed("dataseq_import", QStringLiteral("csv"), QByteArray(1, char(1)) + "0.5,1.25,3\r\n1.0,,4\r\n");
  // The two data rows differ in the decimal mark, a point in the first and a comma in the second.
  Seed("dataseq_import", QStringLiteral("uniplot"),
       QByteArray(1, char(2)) +
           "UNIPLOT\r\nTest Name: T1\r\nTABLE DESCRIPTION\r\nQ1: Cone, MPa\r\nDATA TABLE\r\n"
           "    1     0.10                 1.5\r\n    2     0.20                 1,6\r\n");
  QByteArray main;
  for (int i = 1; i <= 15; ++i) main += i == 10 ? "200000,x\n" : i == 15 ? "40,80,120\n" : "h\n";
  // One heading line and one row of forty numbers: 0.50 and then 2 to 40 from the loop.
  QByteArray fvd = "h\n0.50";
  for (int p = 2; p <= 40; ++p) fvd += " " + QByteArray::number(p);
  Seed("sep1_import", QStringLiteral("borehole"),
       QByteArray("comment\n3512HY0042001B 42                                                             \n"
                  "3512HY004200201022003          12.50\n3512HY0042100 2.5/mS,fs/gr/k/x/'humos', gelb/1.0-2.0(KP),P1(a)$\n"));
  // The four files of the set go into one input with the byte 1E between them. That literal stands
  // alone on purpose of the language: a hex escape takes in every hex digit behind it, so "\x1ed"
  // would be a different character than "\x1e" followed by "d".
  Seed("dataseq_import", QStringLiteral("rost"),
       QByteArray(1, char(3)) + main + "\x1e" + "1 60\n50 40\n" + "\x1e" + "d t\n0.50 200000\n" + "\x1e" + fvd + "\n");
}

// Measurement import: link lines, a stored definition with both link tables, the class XML
// of an older definition and import jobs as parameter text.
void MesImportSeeds() {
  // Byte 1 goes with lines that have the id on the left. One name is in quotes, one link has a
  // factor with a decimal comma, one has letters where the factor should be, and one has no "=" at
  // all. Behind the zero byte stand the names the source offers, one per line.
  Seed("mes_import_links", QStringLiteral("invid_left"),
       QByteArray(1, '\1') + Z(QStringLiteral("AB12CD0001='Well 1'\nAB12CD0002=W2\nNA=2,5*Sodium\nNA=abc*x\nnone")) +
           "Sodium\nW2\nWell 1\nSMPNAME");
  // With byte 0 the id or parameter is on the right of "=". One id has a closing quote without an
  // opening one, and the last line is an "=" with nothing on either side.
  Seed("mes_import_links", QStringLiteral("invid_right"),
       QByteArray(1, '\0') + Z(QStringLiteral("Station A=AB12CD0001'\nDEPTH=0.01*Depth\n=")) + "Station A\nDepth");
  auto definition = TVClass_VMesImport::CreateRoot();
  // The argument true goes with the id on the left, like the byte 1 of the seed "invid_left".
  definition->MesPointLink()->ImportLinks({QStringLiteral("AB12CD0001=Well 1")}, true);
  // One link with a factor and one without, so that the stored form has both a given and a default
  // factor.
  definition->ParameterLink()->ImportLinks({QStringLiteral("NA=2,5*Sodium"), QStringLiteral("CL=Chloride")});
  definition->DataSource()->OptionsLDM()->GroupFields()->AddString(QStringLiteral("WELL"));
  TVardokStream stream;
  definition->SaveVardokClassToStream(stream);
  Seed("mes_import_definitions", QStringLiteral("stored"), QByteArray(1, '\0') + stream.Data());
  // The older definition is another class with its own parts for options, parameters and points.
  // It goes into the same target as XML behind byte 1, where the current one goes as a stream
  // behind byte 0.
  auto older = TVClass_MesImport::CreateRoot();
  older->MesImportOptions()->SetDoUpdate(true);
  // The collection makes the item and returns it to be filled. Nothing here frees the pointer, and
  // it is used no longer than the definition it belongs to.
  auto* param = older->MesImportParams()->AddClassToCollection<TVClass_MesImportParam>();
  param->SetSourceField(QStringLiteral("Sodium"));
  param->SetDestField(QStringLiteral("NA"));
  param->SetFactor(0.001);
  auto* point = older->MesImportInvids()->MesImportInvidList()->AddClassToCollection<TVClass_MesImportInvid>();
  point->SetInvId(QStringLiteral("AB12CD0001"));
  point->SetValue(QStringLiteral("North"));
  Seed("mes_import_definitions", QStringLiteral("older"), QByteArray(1, '\1') + older->SaveToClassXMLString().toUtf8());
  // A job with each of its sections, the links written out as lines below their own headings. The
  // file name starts with a folder variable instead of a path.
  Seed("mes_import_params", QStringLiteral("sections"),
       "[Params]\r\nDatType=HYD\r\nImpType=CSV\r\nImpDatFile=$TMP/lab.csv\r\n[DataSource]\r\nImportFormat=Col\r\n"
       "GroupField0=WELL\r\nParameterField=P\r\nValueField=V\r\nMesPointLink=WELL\r\n[MesPointLink]\r\n"
       "AB12CD0001=W1\r\n[ParameterLink]\r\nCA=2,5*CA\r\n[ImportOptions]\r\nSearchRecords=SMPNAME\r\n"
       "UpdateType=Extend\r\nMissingSmpDate=01.02.2024\r\n");
  // The job names a command file for its settings instead of holding the sections itself, and its
  // lines end without a carriage return.
  Seed("mes_import_params", QStringLiteral("older"),
       "[Params]\nDatType=HYD\nImpType=DBF\nImpDatFile=$TMP/lab.csv\nImpCmdFile=$TMP/older.xml\n");
  // Neither a data type of that name nor a file is given, so the job should end in messages and
  // not in an import.
  Seed("mes_import_params", QStringLiteral("problems"), "[Params]\nDatType=NOPE\nImpType=XLS\n");
  // Rows of a row-per-value source: items that fit their kinds, and ones that do not.
  Seed("mes_import_rows", QStringLiteral("items"),
       QByteArray(1, '\0') +
           "DATE;PARAM;VAL;LAB;SENS;METHOD;LABDATE;FLAG;CREATED\r\n05.03.2024;VALUE;<0,5;Lab 1;0,5;7;06.03.2024;1;"
           "06.03.2024\r\n05.03.2024;NOTE;long text beyond twenty;;x;1.5;31.02.2024;;\r\n"
           "06.03.2024;VALUE;n.d.;\"Lab;2\";;;;-3;\r\n");
  // The first row has readable dates. In the second the month is 13 and the laboratory date is a
  // letter, so one row is good and one is bad in the same import.
  Seed("mes_import_rows", QStringLiteral("iso_dates_cut"),
       QByteArray(1, '\3') + "DATE;PARAM;VAL;LABDATE;LAB\n2024-03-05;VALUE;5;2024-03-06;L\n2024-13-40;VALUE;6;x;\n");
  // A parameter named like a linked column whose text, like the group's, is no date.
  Seed("mes_import_rows", QStringLiteral("parameter_named_like_a_column"),
       QByteArray(1, '\3') + "DATE;PARAM;VAL;LAB\n2024-03-05;VALUE;5;Lab\nx;DATE;y;Lab\n");
  // Sample times that read and ones that do not, beside values the field check refuses.
  Seed("mes_import_rows", QStringLiteral("times"),
       QByteArray(1, '\0') + "DATE;TIME;PARAM;VAL\n05.03.2024;9:05;VALUE;5\n06.03.2024;25:61;VALUE;6\n"
                             "07.03.2024;12:34:56.789;NOTE;longer than its twenty characters\n08.03.2024;;VALUE;abc\n");
  // Numbers and dates in their stored forms and just beside them: the day the date values
  // count from, a leap day of a year without one, the reach of the fixed notation and of 15
  // digits; the same dates read by a pattern of another order.
  for (const char pattern : {'\0', '\2', '\4', '\6'})
    Seed("mes_import_rows", QStringLiteral("stored_forms_%1").arg(int(pattern)),
         QByteArray(1, pattern) + "DATE;PARAM;VAL\n05.03.2024;VALUE;0.5\n30.12.1899;VALUE;-0\n29.02.2023;VALUE;0.0005\n"
                                  "29.02.2024;VALUE;0.00005\n01.01.0999;VALUE;123456789012345\n03/05/2024;VALUE;"
                                  "1234567890123456\n 05.03.2024 ;VALUE;007\n2024-03-05;VALUE;12.50\n");
  // The edges of the time forms: milliseconds after a colon, too few or too many digits.
  Seed("mes_import_rows", QStringLiteral("time_edges"),
       QByteArray(1, '\0') + "DATE;TIME;PARAM;VAL\n05.03.2024;0:00:00:000;VALUE;5\n06.03.2024;24:00;VALUE;6\n"
                             "07.03.2024;012:00;VALUE;7\n08.03.2024;12:30:15.12;VALUE;8\n09.03.2024;7:5;VALUE;9\n");
}

// A stored object's stream and the zipped blobs of its rows.
void StoredObjectSeeds() {
  // Writes an empty object as a stream and the kinds of blobs that its rows hold. The first byte
  // tells the target which: 0 the object, 1 a sequence, 2 class data.
  auto object = TVClass_VardokObject::Empty_Create();
  TVardokStream stream;
  object->SaveVardokClassToStream(stream);
  Seed("stored_object_blobs", QStringLiteral("object"), QByteArray(1, char(0)) + stream.Data());
  TVardokStream text;
  // The second line has its tab but no value behind it, so a row with a gap is in the sequence.
  text.WriteSingleAnsiString(QStringLiteral("1.5\t12\r\n2.0\t\r\n"));
  // ZipStreamAsEntry works on the array it is given and leaves the zipped blob in it. The stream's
  // data is therefore taken into a variable of its own first.
  QByteArray zipped = text.Data();
  ZipStreamAsEntry(zipped, QStringLiteral("SNDDATA"));
  Seed("stored_object_blobs", QStringLiteral("sequence"), QByteArray(1, char(1)) + zipped);
  // Values beyond the code page: the UTF-8 form behind its mark.
  QByteArray unicode = EncodeAnsiOrUTF8String(u"1.5\tWert \u00fc \U0001F4A7\r\n");
  // Packed under the same entry name as the text before it, so nothing but the content shows that
  // this one is in UTF-8.
  ZipStreamAsEntry(unicode, QStringLiteral("SNDDATA"));
  Seed("stored_object_blobs", QStringLiteral("sequence_utf8"), QByteArray(1, char(1)) + unicode);
  TVardokStream xml;
  // The class data blob is the XML of the object's parameters, written by the object and not by
  // hand, and packed under another entry name than the sequences.
  object->GetParams()->SaveToClassXMLStream(xml);
  QByteArray classData = xml.Data();
  ZipStreamAsEntry(classData, QStringLiteral("VCLASSDATA"));
  Seed("stored_object_blobs", QStringLiteral("classdata"), QByteArray(1, char(2)) + classData);
  // A zipped blob of a few bytes whose header claims almost a gigabyte.
  Seed("stored_object_blobs", QStringLiteral("sequence_size_claimed"),
       QByteArray::fromBase64("AVBLAwQIAC0ACADuCiReosx8fBAAAAAOAAAABwAUAFNORERBVEEBABAAAAAAAAAAAAAAAAAAAAAA"
                              "ADPUM+U0NOLlMtIz4OTlAgBQSwECMgAUAAAICADuCiReosx8fBAAAAAOAAA4BwAAAAAAAAABAAAA"
                              "AAAAAAAAU05EREFUQVBLBQYAAAAAAQABADUAAABJAAA="));
  // The same with a compressed size far past the blob's end.
  Seed("stored_object_blobs", QStringLiteral("sequence_compressed_size_claimed"),
       QByteArray::fromBase64("AVBLAwQIAC0ACADuCiReosx8fBAAAAAOAAAABwAUAFNORERBVEEBABAAAAAAAAAAAAAAAAAAAAAA"
                              "ADPUM+U0q+LlMtIz4OQkAgBQSwECMgAUAAAICADuCiReosx8fBAAAPvx//84BwAAAAAAAAABAAAA"
                              "AAAAAAAAU05EREFUQVBLBQYAAAAAAQABADUAAABJAAA="));
}

// A stored query with a where tree and a result, and query texts.
void QuerySeeds() {
  // The stored query is put together through the calls of its own class, first the object type,
  // then the way it is run and then the result, so its where tree is the one the program builds.
  auto q = TVClass_VQQuery::CreateRoot();
  q->InitLocTypeQuery(QStringLiteral("BOR"), QStringLiteral("VARDOK"));
  q->SetQueryExecuteType(gqqet_group);
  q->MakeResultFromObjectID(QStringLiteral("DB"), QStringLiteral("AB12CD0007BOR000"), true);
  TVardokStream s;
  q->SaveVardokClassToStream(s);
  Seed("query_text", QStringLiteral("stored"), QByteArray(1, '\3') + s.Data());
  // An object query of an older version: class id, version header, name, kinds and
  // one sub-query with a condition and a visual.
  const auto word = [](quint16 v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); };
  // A text of the old form: its length in two bytes and then its characters, with no zero byte.
  // "A" becomes 01 00 41.
  const auto text = [&](const QByteArray& t) { return word(quint16(t.size())) + t; };
  // The head of a list: the id 50 and the number of items in four bytes, of which the lambda fills
  // the lowest. One item gives 32 00 01 00 00 00, and counts above 255 cannot be written this way.
  const auto coll = [&](qint32 n) { return word(50) + QByteArray(1, char(n)) + QByteArray(3, '\0'); };
  QByteArray legacy = word(3606) + text("Vardok30-LOCMESQUERY") + "\x02\x00" + text("Old") + "\x00\x00\x02\x01" +
                      coll(1) + word(3605) + text("A") + text("$U-T1-T2") + coll(1) + word(3603) + coll(1) + word(3602) +
                      text("T1.NAME") + text("='x'") + coll(1) + word(3604) + text("T1.NAME") + text("Name") + "\x01" +
                      "\x00" + text("") + "\x01" + word(0);
  Seed("query_text", QStringLiteral("legacy"), QByteArray(1, '\3') + legacy);
  // A layer query with one clause, layer classification and classification.
  auto vlq = TVClass_SVQ_LayerQuery::CreateRoot();
  // The pattern of the clause has two items, a function over a branch of the code tree and a text
  // with a wildcard, so both ways of comparing a code are in the stored query.
  vlq->MakeSingleClausel(QStringLiteral("BOR"), QStringLiteral("VARDDEF"), QStringLiteral("PETRO"), QStringLiteral("Sand"),
                         QStringLiteral("INTREE(S),G%"), 12, 0xFF, 0xFFFFFF);
  // One saved query serves the seeds "single", "version8" and "version8texts", which differ in the
  // bytes in front of it or in the stored form made from it.
  TVardokStream vs;
  vlq->SaveVardokClassToStream(vs);
  // Two bytes, a clause text of its own with a zero byte, and the stream. The clause text refers
  // to the query's clause by number and adds a condition on a depth field.
  Seed("layer_queries", QStringLiteral("single"), QByteArray(1, '\0') + QByteArray(1, '\0') +
                                                    QByteArray("$1: AND $LBEGA$ > 2") + QByteArray(1, '\0') + vs.Data());
  // The same stream behind other leading bytes, the second of which is the version 8, and with an
  // empty clause text.
  Seed("layer_queries", QStringLiteral("version8"), QByteArray(1, '\1') + QByteArray(1, '\x08') + QByteArray(1, '\0') +
                                                      vs.Data());
  // The same query in the stored form of version 8 (texts in the system code page).
  Seed("layer_queries", QStringLiteral("version8texts"), QByteArray(2, '\0') + QByteArray(1, '\0') +
                                                           StreamToVersion8(vs.Data()));
  // The older record form of version 7, converted on loading.
  Seed("layer_queries", QStringLiteral("version7"), QByteArray(2, '\0') + QByteArray(1, '\0') + LayerQueryVersion7File());
  // IN lists: a field-type byte, a product byte, the list.
  const auto inList = [](char type, char provider, const char* list) {
    // Writes the field type and the database product before the list. The list runs to the end of
    // the input.
    return QByteArray(1, type) + QByteArray(1, provider) + QByteArray(list);
  };
  // The doubled apostrophe belongs to the second text and does not end it; the third text has no
  // quotes at all.
  Seed("query_in_list", QStringLiteral("texts"), inList(0, 0, "('A','B''C', D)"));
  Seed("query_in_list", QStringLiteral("numbers"), inList(2, 3, "(1, 2.5,-3)"));
  // One date is quoted and one is not, so the reader has to accept both or say which of them it
  // turns down.
  Seed("query_in_list", QStringLiteral("dates"), inList(3, 4, "('03.01.1964',04.01.1964)"));
  // The closing bracket must be the end of a list. Here a condition follows it, so the text is no
  // list and is to be refused as a whole.
  Seed("query_in_list", QStringLiteral("refused"), inList(0, 0, "('A') OR 1=1"));
  // Geometry rows of a query layer: a map-system byte, a flag byte, "code<TAB>WKT" lines.
  const auto rows = [](char map, char flags, const char* lines) {
    // The lines behind the two bytes have a coordinate system's number, a tab and a geometry as
    // WKT.
    return QByteArray(1, map) + QByteArray(1, flags) + QByteArray(lines);
  };
  // Only the first row has a projected system. The others have the codes 0 and 1, so the system
  // must be found in another way or the row left out.
  Seed("query_layer_rows", QStringLiteral("points"),
       rows(1, 1, "25832\tPOINT (691000 5335000)\n0\tPOINT (12.5 47.5)\n1\tPOINT (1 2)"));
  // Each row brings its own coordinate system, so the shapes have to be converted one by one
  // before they fit into one layer.
  Seed("query_layer_rows", QStringLiteral("shapes"),
       rows(2, 1, "25832\tPOLYGON ((691000 5335000, 691100 5335000, 691100 5335100, 691000 5335000))\n"
                  "31467\tLINESTRING (3500000 5400000, 3500100 5400100)\n"
                  "4326\tMULTIPOINT ((8 48), (9 49))"));
  // Geometries that stop in the middle of a pair, a line with nothing but its tab, a code that is
  // no number and a point without coordinates.
  Seed("query_layer_rows", QStringLiteral("broken"),
       rows(1, 0, "25832\tPOLYGON ((1 2, 3\n\t\nx\tPOINT EMPTY\n25832\tMULTIPOLYGON (((1 2, 3"));
  // The parts follow each other in the order in which the target takes them, with single bytes as
  // switches between the texts. In the SQL text "$PRJID" lacks its closing sign while "$LOCID$"
  // has both, so the search for a closing "$" runs on into the next macro.
  Seed("query_text", QStringLiteral("texts"),
       QByteArray(1, '\0') + Z(QStringLiteral("SELECT LOCREG.X FROM LOCREG WHERE P = '$PRJID' AND L = $LOCID$")) +
           Z(QStringLiteral("DBO.")) + Z(QStringLiteral("LOCREG")) + Z(QStringLiteral("AB12CD")) + Z(QStringLiteral("7")) +
           Z(QStringLiteral("AB12CD0007BOR000")) + Z(QStringLiteral("{G}")) + Z(QStringLiteral("T.DEPTH")) +
           Z(QStringLiteral("= :?")) + QByteArray(1, '\1') + Z(QStringLiteral("3,5")) + QByteArray(1, '\1') +
           QByteArray(8, '\0'));
}

// The service's configuration files as the service writes them, request parameters,
// administration requests and error-log lines.
void ServiceConfigSeeds() {
  // Gives the bytes of a whole stored object, for the files that the service keeps.
  const auto saved = [](TV_Vardok& o) {
    TVardokStream s;
    o.SaveVardokClassToStream(s);
    return s.Data();
  };
  auto service = TVClass_VardokService::CreateRoot();
  // The configuration belongs to the service object. This pointer and the one to the pool are good
  // for as long as the service lives, which is until the end of this function.
  TVClass_HTTP_ServerConfig* config = service->GetHTTP_Server()->ServerConfig();
  auto* pool = config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
  pool->SetName(QStringLiteral("North"));
  pool->SetDBAlias(QStringLiteral("NORTH"));
  pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>()->SetURLName(QStringLiteral("Main"));
  // The whole service is stored here, with the pool and its layout inside. The next two seeds
  // store two parts of the same configuration as files of their own, each behind another first
  // byte.
  Seed("service_config", QStringLiteral("cfg"), QByteArray(1, '\0') + saved(*service));
  Seed("service_config", QStringLiteral("templates"), QByteArray(1, '\1') + saved(*config->Templates()));
  Seed("service_config", QStringLiteral("publisher"), QByteArray(1, '\2') + saved(*config->DataPublisher()));
  auto users = TVClass_UsersAndGroups::CreateRoot();
  auto* user = users->Users()->AddClassToCollection<TVClass_User>();
  user->SetWebLogin(QStringLiteral("reader"));
  // Web login is switched on explicitly, so the stored user differs from a default one in more
  // than its name.
  user->SetAllowWebLogin(true);
  Seed("service_config", QStringLiteral("users"), QByteArray(1, '\3') + saved(*users));
  Seed("service_config", QStringLiteral("methods"),
       QByteArray(1, '\4') + saved(*TVClass_MethodRestrictionConfig::CreateRoot()));
  // The parameters of a page request, with ids in a list and two names with a prefix that belong
  // to single controls of the page.
  Seed("service_config", QStringLiteral("params"),
       QByteArray(1, '\5') + "POOL=North&LAYOUT=Main&Resolution=150&ImageType=jpg&PORTAL=1&PAGE=2&"
                              "OBJECTIDS=1,2&VQP_Depth=3&QVC_Scale=100");
  // The value of Data is JSON with a colon inside a text. Behind the zero byte stands a second
  // text, open to the end.
  Seed("service_config", QStringLiteral("admin"),
       QByteArray(1, '\6') + Z(QStringLiteral("Method=modify&GUID=#P&Data={\"name\":\"a:b\",\"isStartLayout\":true}")) +
           "Vardok20-CADSHB");
  // "&", "]" and an escaped quote stand within a JSON text here, so the request cannot be parted
  // at each "&" it contains. Data comes a second time at the end, with a brace that never closes.
  Seed("service_config", QStringLiteral("admin_json"),
       QByteArray(1, '\6') + Z(QStringLiteral("Method=modify&Data=[{\"name\":\"R&D \\\"]&GUID=x\"}] &GUID=#P&Data={")) +
           "Vardok20-CADSHB");
  // The fields of a line are parted by "|". The first line is complete, the second has no date, an
  // empty line follows, and the last has a date without a time and no line end.
  Seed("service_config", QStringLiteral("log"),
       QByteArray(1, '\7') + "01.02.2024 10:11:12:013|1|bad field|/GetData?x=1\n|9|x|\n\n02.02.2024|2|m|s|t");
}

// Writes the three forms in which documents are kept: the zipped content of one document, a folder
// tree as a stored class, and a tree as lines of text. The first byte, 0, 1 or 2, tells them
// apart.
void DocumentSeeds() {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("PDF"));
  item->SetData(QByteArray("%PDF-1.4 document text document text"));
  // Comes after the type and the content are set, since it packs what the item holds. The line
  // below takes the packed bytes from ADC_DATA, the form a database row would have.
  item->ZipData();
  Seed("documents", QStringLiteral("zipped"), QByteArray(1, '\0') + item->ADC_DATA->Data());
  auto set = TVClass_DocumentsOfObject::CreateRoot();
  TVClass_DocumentStructure* tree = set->DocumentStructure();
  // AddFolder returns the new node, which at once becomes the parent of the document: the tree is
  // root, "Reports", document 12.
  tree->AddDocument(tree->AddFolder(tree->RootNode(), QStringLiteral("Reports")), 12);
  TVardokStream s;
  tree->SaveVardokClassToStream(s);
  Seed("documents", QStringLiteral("tree"), QByteArray(1, '\1') + s.Data());
  // A line is "number=parent=name", with a path as a fourth part if there is one. Nodes 1, 2 and 3
  // form a proper branch. Node 4 names 5 as its parent and node 5 names 4, a ring without a way to
  // the root, which a reader must neither follow for ever nor hang into the tree.
  Seed("documents", QStringLiteral("defaulttree"),
       QByteArray(1, '\2') + QByteArray("1=0=Root\n2=1=Reports=$DOCS$\\Reports\n3=2=2020\n4=5=A\n5=4=B"));
}

// Writes small pictures of each kind that a layout can hold. The first byte is the picture kind: 0
// for a metafile, 2 to 5 for image files, 0x84 for the PNG with effects. A first byte of 9 means a
// picture tree, and the second byte then says what it holds.
void PictureSeeds() {
  // A metafile of 40 by 20 with two squares side by side, red on the left and blue on the right,
  // as these colour numbers have red in the low byte.
  Seed("pictures", QStringLiteral("emf"),
       QByteArray(1, '\0') + TEmfBuilder(40, 20).Rect(0, 0, 20, 20, 0xFF).Rect(20, 0, 40, 20, 0xFF0000).Bytes());
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  // The number is the mode byte of the target and the text is Qt's name for the format, so a new
  // format needs both.
  for (const auto& [mode, format] : {std::pair{2, "jpeg"}, std::pair{3, "bmp"}, std::pair{4, "png"}, std::pair{5, "tiff"}}) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // The bytes are in the array when save returns, as a QBuffer does not hold anything back. A
    // format that Qt has no writer for leaves the array empty, and the seed is then the mode byte
    // alone.
    image.save(&b, format);
    Seed("pictures", QString::fromLatin1(format), QByteArray(1, char(mode)) + bytes);
  }
  // A picture with alpha, reloaded as PNG and given every effect.
  QImage badge(8, 8, QImage::Format_ARGB32);
  // A new QImage has undefined pixels. Without this fill the area around the square would differ
  // from run to run.
  badge.fill(Qt::transparent);
  // The painter is a temporary and ends with this statement. It must be gone before the image is
  // saved, since an image should not be read while a painter is still open on it.
  QPainter(&badge).fillRect(2, 2, 4, 4, Qt::blue);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  badge.save(&b, "png");
  // 0x84 is the PNG kind 4 with the highest bit set, and that bit asks for the effects.
  Seed("pictures", QStringLiteral("png_effects"), QByteArray(1, char(0x84)) + png);
  // Picture trees of layouts: a stored metafile, a stored graphic document and a PNG.
  Seed("pictures", QStringLiteral("tree_emf"),
       QByteArray("\x09\x02", 2) + TEmfBuilder(40, 20).Rect(0, 0, 20, 20, 0xFF).Bytes());
  auto graphic = TVClass_Graphic::CreateRoot();
  TVardokStream document;
  graphic->SaveVardokClassToStream(document);
  // The tree seeds share the first byte 9; the second is 2 for the metafile, 3 for the graphic
  // document and 0x44 for the PNG.
  Seed("pictures", QStringLiteral("tree_graphic"), QByteArray("\x09\x03", 2) + document.Data());
  Seed("pictures", QStringLiteral("tree_png"), QByteArray("\x09\x44", 2) + png);
}

// The default sign and symbol tables as text and as stored files.
void SignLibrarySeeds() {
  Seed("sign_libraries", QStringLiteral("signtable"),
       QByteArray(1, '\0') + QByteArray(1, '\5') + DefaultSignTableLines().join(u'\n').toUtf8());
  Seed("sign_libraries", QStringLiteral("symboltable"), QByteArray(1, '\1') + DefaultSymbolTableLines().join(u'\n').toUtf8());
  TVardokStream signs, symbols;
  // The library object exists for this statement only; what is kept of it is the stream.
  CreateDefaultSignLib()->SaveVardokClassToStream(signs);
  CreateDefaultSymbolLib()->SaveVardokClassToStream(symbols);
  // The tables go in twice: as text lines behind the bytes 0 and 1, and as stored files behind 2
  // and 3.
  Seed("sign_libraries", QStringLiteral("signfile"), QByteArray(1, '\2') + signs.Data());
  Seed("sign_libraries", QStringLiteral("symbolfile"), QByteArray(1, '\3') + symbols.Data());
}

// User palettes in the three generations: the current form with a second entry in every
// palette, the same tree in the 8-bit object form of version 2 and a record-by-record palette.
void UserPaletteSeeds() {
  auto palette = TVClass_UserPalette::CreateRoot();
  palette->SetPaletteName(QStringLiteral("Soil"));
  // One more entry in each palette, so that the stored lists have a length above their default and
  // the reader passes through its loops more than once.
  palette->GetSignPalette()->AddEntry(QStringLiteral("Sand"));
  palette->GetLinePalette()->AddEntry(QStringLiteral("Dashed"));
  palette->GetFontPalette()->AddEntry(QStringLiteral("Label"));
  palette->GetSymbolPalette()->AddEntry(QStringLiteral("Well"));
  // Red is 0x0000FF here: the colour numbers have red in the low byte and blue in the high one.
  palette->GetColorPalette()->AddColor(QStringLiteral("Red"), 0x0000FF);
  TVardokStream current;
  palette->SaveVardokClassToStream(current);
  Seed("user_palettes", QStringLiteral("current"), current.Data());
  // Made from the bytes of the current form. A change of the palette class therefore changes this
  // seed too, and the two always hold the same tree.
  Seed("user_palettes", QStringLiteral("version2"), StreamToAnsiVersion(current.Data(), 2, 0));
  Seed("user_palettes", QStringLiteral("records"), LegacyUserPaletteStream(1));
  // Older graphics and layout lists: a group with a rectangle, a wrapped rectangle.
  namespace ls = legacy_streams;
  const QByteArray legacyGraphic = ls::Graphic(
      15, "Old", {ls::Group(3031, 20, QRect(100, 200, 900, 900), {ls::Rectangle(10, 20, 300, 400)}),
                  ls::Group(3032, 21, QRect(0, 0, 500, 500), {ls::Rectangle(50, 60, 70, 80)})});
  Seed("legacy_graphics", QStringLiteral("graphic"), QByteArray(1, '\0') + legacyGraphic);
  // A group of depth scales, whose settings records the log library converts.
  Seed("legacy_graphics", QStringLiteral("depth_scales"),
       QByteArray(1, '\0') + ls::Graphic(15, "Scales", {ls::Group(3031, 20, QRect(0, 0, 900, 900),
                                                                  {ls::DepthScale(10, 20, 1, 2.5, 0xFF),
                                                                   ls::DepthScale(300, 20, 2, 1, 0xFF00)})}));
  // A chart, which becomes a time-line chart.
  Seed("legacy_graphics", QStringLiteral("chart"),
       QByteArray(1, '\0') + ls::Graphic(15, "Chart", {ls::Group(3031, 20, QRect(0, 0, 900, 900), {ls::Chart(10, 20)})}));
  // A time-series chart with a data series, an aggregation and a statistic line of it.
  const QByteArray timeSeries = ls::TimeSeriesChart(
      {{3552, "Level", "LEVEL|m", 1, 0, 0.5, "INDEX=2", 0xFF}, {3552, "Sum", "LEVEL", 1, 1, 0, "", 0},
       {3554, "Mean", "LEVEL", 1, 4, 0, "", 0}},
      733594, 734594);
  // The time-series chart was built above as a stream of its own. It is handed to the chart
  // element as its content, so it is read after the group and the element around it.
  Seed("legacy_graphics", QStringLiteral("time_series"),
       QByteArray(1, '\0') + ls::Graphic(15, "Series", {ls::Group(3031, 20, QRect(0, 0, 900, 900),
                                                                  {ls::Chart(10, 20, QRect(0, 0, 900, 900), timeSeries)})}));
  // A cross section with two boreholes and their project.
  Seed("legacy_graphics", QStringLiteral("section"),
       QByteArray(1, '\0') + ls::Graphic(15, "Section", {}, 0,
                                          ls::Section({{"P1", 4, "B1", 3500200, 5600000, 1, {1, 2}},
                                                       {"P1", 5, "B2", 3500300, 5600100, 2, {}}},
                                                      {{"P1", "Harbour"}})));
  // A site plan with two boreholes, their project and its map settings.
  Seed("legacy_graphics", QStringLiteral("site_plan"),
       QByteArray(1, '\0') +
           ls::Graphic(15, "Plan", {}, 0, {},
                       ls::Plan({{"P1", 4, "B1", "Borehole 1", 3500200, 5600000},
                                 {"P1", 5, "B2", "Borehole 2", 3500300, 5600100}},
                                {{"P1", "Harbour"}}, {12, true, 500, 25000, 100, 200, true, false, 20, true})));
  // A report element whose position and width sum past the integer range.
  Seed("legacy_graphics", QStringLiteral("report_extent_past_range"),
       QByteArray::fromBase64(
           "ALgLDwBWYXJkb2syMC1DQURHUkYADwAAAAEAAAAAAAAAAAAAAAAAAAAAAAEAAADXCxQAAAAAAAAA"
           "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAEAAAAAhAMAAIQDAAAAAAAAAAAAAAAA"
           "AAAAAAAAAAAAAAAAAAAAMgACAAAA9AstLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0t"
           "LS0tLS0tLS0tLS0tLS0tLS0tLS0tLQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMgAAADoAwAAAAAA"
           "AAEBAAAAAP8AAAAAggAAAAAgAAAAAAAAAAAAAAAAAAXw////AAAAAAAAAAAAAAAAAAAAAAAAAAAA"
           "AAAAAAAyAAEAAADECwUKAAAAFAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAtLS0tLS0tLS0tLS0t"
           "LS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0t"
           "LS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0tLS0t"
           "LQAAAAAAAACQAQAAAAAAAAAAAAAFAEFyaWFsAAAAAAKBAAAAAAAAAAAAAAAAAAABDPTvAAAAAAAA"
           "AA=="));
  Seed("legacy_graphics", QStringLiteral("layout_list"),
       QByteArray(1, '\1') + ls::LayoutList({ls::Graphic(12, "First", {}, 3)}, "Report", {3, 5}));
}

// The files of the default system library as it writes them, each fed to the target
// that reads its kind; texts for the targets that read codes, rich text and command
// lines, made from the same library and the program's own writers.
void SystemLibrarySeeds() {
  // The folder with everything written into it is deleted when this function returns. What has to
  // be read from the library must be read before.
  QTemporaryDir dir;
  // The slash at the end belongs to the path, since the folder is passed on and file names are put
  // straight behind it.
  const QString syslib = dir.filePath(QStringLiteral("SYSLIB/"));
  WriteDefaultSystemLibrary(syslib, dir.filePath(QStringLiteral("CONFIG/")));
  // An unreadable file gives no bytes, and its seed would then consist of the leading bytes alone.
  const auto bytesOf = [](const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // The kinds in the order of the legacy target's mode byte; 7 is the filter list.
  const QList<QPair<QString, char>> legacyKinds = {
      {QStringLiteral("LTPDEF.SYS"), 0}, {QStringLiteral("DICREG.SYS"), 1}, {QStringLiteral("MSKREG.SYS"), 3},
      {QStringLiteral("IMEXFLTR.SYS"), 7}};
  // The iterator goes through the sub-folders too and gives the files in no fixed order. Which
  // dictionaries fall under the limits below may therefore differ between file systems.
  QDirIterator files(syslib, QDir::Files, QDirIterator::Subdirectories);
  // Counts the dictionary files met so far, to keep the corpus small.
  int dictionaries = 0;
  while (files.hasNext()) {
    const QString file = files.next();
    // Capitals for the comparisons, so the case in which the library writes its names does not
    // matter; the seed itself gets the name in small letters.
    const QString name = QFileInfo(file).fileName().toUpper();
    const QString seed = name.toLower();
    const QByteArray bytes = bytesOf(file);
    // A file of one of the listed kinds goes to the older reader with that kind's mode byte in
    // front. The same file may go to a second target further down.
    for (const auto& [kind, mode] : legacyKinds)
      if (name == kind) Seed("legacy_files", seed, QByteArray(1, mode) + bytes);
    if (name == u"LTPDEF.SYS") Seed("object_type_definitions", seed, bytes);
    // Byte 1 marks the registration, and the text behind it is the descriptor to look for in it.
    // Byte 0 below marks a dictionary, with a code text to look up.
    if (name == u"DICREG.SYS") Seed("dictionary_files", seed, QByteArray(1, '\1') + Z(QStringLiteral("S3PETRO")) + bytes);
    // The count goes up for a ".GSD" file only, because "&&" does not evaluate its right side for
    // others. The first 24 of them are taken, the numbers 0 to 23.
    if (name.endsWith(u".GSD") && dictionaries++ < 24) {
      Seed("dictionary_files", seed, QByteArray(1, '\0') + Z(QStringLiteral("S,u")) + bytes);
      // The count has been raised already when this line is reached, so it is 1 for the first
      // dictionary and the first four go to the older reader as well.
      if (dictionaries <= 4) Seed("legacy_files", seed, QByteArray(1, '\2') + bytes);
    }
    // These files get a dictionary's descriptor in front, as the reader picks the part of the file
    // that belongs to one dictionary.
    if (name.endsWith(u".UGL")) Seed("ugl_config", seed, QByteArray(1, '\0') + Z(QStringLiteral("PETRO")) + bytes);
  }

  // The grain-size configuration a fresh installation gets, as written (with header) and
  // the same stream without its header; a small headerless file of the older form
  // (a sieve set named by an 8-bit text).
  {
    // Written by the program's own function for a new installation, into the folder that the
    // library above was given for its configuration.
    const QString grain = dir.filePath(QStringLiteral("CONFIG/GrainConf.vxc"));
    WriteDefaultGrainConfiguration(grain);
    const QByteArray bytes = bytesOf(grain);
    Seed("grain_config", QStringLiteral("default"), QByteArray(1, '\0') + bytes);
    // This stream is never stored. A header is written into it just to learn how many bytes a
    // header takes.
    TVardokStream header;
    TSWriter w(header);
    w.WriteStreamHeader(STMIdf_GRAINCONFIG, 0);
    // Cuts off as many bytes as the header above has. This works as long as the two headers are
    // equally long, whatever version number they carry; byte 1 tells the target that the header is
    // missing.
    Seed("grain_config", QStringLiteral("default_headerless"), QByteArray(1, '\1') + bytes.mid(header.Size()));
    Seed("grain_config", QStringLiteral("older"),
         QByteArray(1, '\0') + QByteArray::fromHex("01" "00" "b302" "01000000" "01" "01" "b902" "01000000"
                                                    "01" "00" "b802" "01000000" "02" "01" "0300" "416c74"));
  }

  // Layer texts of the SEP3 dictionaries: the library's own codes, singly and joined.
  CreateVardokDictionaryRegistration(syslib);
  // The place in this list is the number that the target gets as its first byte, so the order here
  // has to match the order of the target.
  const char* const sep3[] = {"S3PETRO", "S3FARBE", "S3SART", "S3WECHS"};
  for (int d = 0; d < 4; ++d) {
    const QString descriptor = QString::fromLatin1(sep3[d]);
    // The registration entry comes first: the dictionary is then loaded by the descriptor under
    // which it was entered. The signs ",-()" are those that part and nest the codes in a text.
    VardokDictionaryRegistration->AddRegistrationItem(descriptor, descriptor, QStringLiteral(",-()"), 560, 1,
                                                      QStringLiteral("BOREUGL"));
    VardokDictionaryRegistration->LoadStreamDictionary(descriptor);
    TVClass_Dictionary* dic = VardokDictionaryRegistration->GetDictionaryByDescriptor(descriptor);
    // A dictionary that could not be loaded shows up here as null, as the load call's own result
    // is not used. It then gives no seeds.
    if (!dic) continue;
    QStringList codes;
    // At most six codes, and an empty place in the list is passed over without being counted.
    for (qint32 i = 0; i < dic->Codes()->Count() && codes.size() < 6; ++i)
      if (TVClass_DictionaryCode* code = dic->Codes()->Code(i)) codes << code->Code();
    // The lines below call first(), which needs at least one code in the list.
    if (codes.isEmpty()) continue;
    // The dictionary's number in front and two numbers with it, the same for the three texts.
    const QByteArray head = QByteArray(1, char(d)) + QByteArray(1, char(10)) + QByteArray(1, char(25));
    // With the codes A, B and C the three seeds have the texts "A", "A,B,C" and "A(B,C)".
    Seed("sep3_text", descriptor.toLower() + u"_one"_qs, head + Z(codes.first()) + codes.first().toUtf8());
    // value(1) gives an empty text when there is no second code, where an index would go past the
    // end.
    Seed("sep3_text", descriptor.toLower() + u"_list"_qs, head + Z(codes.value(1)) + codes.join(u',').toUtf8());
    // mid(1, 2) takes the second and the third code or what there is of them. A dictionary with a
    // single code gives a pair of brackets with nothing inside, which is still a text the reader
    // can meet.
    Seed("sep3_text", descriptor.toLower() + u"_nested"_qs,
         head + Z(QString()) + (codes.first() + u'(' + codes.mid(1, 2).join(u',') + u')').toUtf8());
    // The same codes through the coded-content target's delimiters and options.
    Seed("coded_content", descriptor.toLower(), QByteArray(4, '\0') + Z(QStringLiteral(",-()")) + codes.join(u',').toUtf8());
  }
  // The comma is the only delimiter here, so the brackets of the third item are not among the
  // signs given.
  Seed("coded_content", QStringLiteral("own"), QByteArray(4, '\0') + Z(QStringLiteral(",")) + "a,b,gs(Gr),d");

  // Rich text as the program writes it.
  TVardokRTF rtf;
  // The line break and the comma make the writer show how it stores a paragraph and a sign that
  // also parts codes.
  rtf.SetPlainText(QStringLiteral("Sand, grey\nwith gravel"));
  // The stored text is made by the writer, so the reader starts from a complete document. The
  // first byte, 0 here and 1 in the next seed, chooses the mode, and the text in front of the
  // document is given once and empty once.
  Seed("rtf_text", QStringLiteral("written"), QByteArray(1, '\0') + Z(QStringLiteral("Clay")) + rtf.RTFString().toUtf8());
  Seed("rtf_text", QStringLiteral("written_lf"), QByteArray(1, '\1') + Z(QString()) + rtf.RTFString().toUtf8());

  // Command lines of the administration protocol, whole and as the commands name them.
  Seed("admin_lines", QStringLiteral("commands"),
       "STARTUPTIME\r\nGET_HTTPSTATE\r\nGET_VARDOK_INI\r\nGET_ServiceMessages\r\nGET_RequestHistory\r\n"
       "STOP_HTTP\r\nSTART_HTTP\r\nRELOADCONFIG\r\nGET_DatabaseList\r\nGET_VARDOK_SERVICEVERSION\n");
}

// A grid-view file, a build-update list and colour rules as the settings write them.
void ExchangeSettingsSeeds() {
  auto bytesOf = [](TV_Vardok& o) {
    TVardokStream s;
    o.SaveVardokClassToStream(s);
    return s.Data();
  };
  auto user = TVClass_VardokCxUserView::CreateRoot();
  user->SetRelationName(QStringLiteral("LOC_WELL"));
  user->DefaultViewNeeded();
  TVClass_VardokCxView* view = user->ViewNeeded(QStringLiteral("Mine"));
  // The columns are added as F2, F0 and F1, each with its number as its index. The order in which
  // they are stored thus differs from the order in which they are shown.
  for (const qint32 index : {2, 0, 1})
    view->GetColumns()->AddColumn(QStringLiteral("F%1").arg(index))->SetColIndex(index);
  view->GetMRUFilters()->AddClassToCollection<TVClass_VardokCxFilter>()->SetFilterText(QStringLiteral("PH > 7"));
  // Names the view that was made above, so the reference can be resolved on loading.
  user->SetLastView(QStringLiteral("Mine"));
  Seed("exchange_settings", QStringLiteral("grid_views"), QByteArray(1, '\0') + bytesOf(*user));

  auto builds = TVClass_BuildUpdates::CreateRoot();
  TVClass_BuildUpdate* b = builds->AddBuildUpdate();
  b->SetVersion(QStringLiteral("6.2"));
  b->SetBuildNr(QStringLiteral("V2681510"));
  // The third name leads out of the folder, next to two names that stay inside, so the list holds
  // both kinds.
  b->UpdateActions()->FillUpdateActionsFiles(
      {QStringLiteral("SYSLIB\\x.sys"), QStringLiteral("BIN\\a.dll"), QStringLiteral("..\\x")});
  Seed("exchange_settings", QStringLiteral("builds_vol"), QByteArray(1, '\1') + bytesOf(*builds));
  // A rule is a colour, a ";" and a condition, with an optional part behind "@". There are blanks
  // around the parts of the second rule, a small-letter colour and an empty line between the
  // rules.
  Seed("exchange_settings", QStringLiteral("colour_rules"),
       QByteArray(1, '\2') + QByteArray("RED;PH > 8@B\r\nblue; PH <= 1 @IUS;PH=0\r\n\r\nGREEN;PH>=7"));
}

// Surface interpolation: a list file as a data source writes it, and theme property lines.
void InterpolSrfSeeds() {
  auto source = TVClass_InterpolSrfDatasource::CreateRoot();
  source->SetName(QStringLiteral("Wells"));
  source->SetDataType(QStringLiteral("WL"));
  source->MespointList()->AddMespoint(QStringLiteral("B1"), QStringLiteral("PRJ001000001"));
  // A point without an id beside one with an id, so the list file has a line with an empty part.
  source->MespointList()->AddMespoint(QStringLiteral("B2"), QString());
  // The lines come from the data source's own writer, with byte 0 in front. The theme lines below
  // are a plain list where the position tells the meaning, behind byte 1.
  Seed("interpol_srf", QStringLiteral("list_file"),
       QByteArray(1, '\0') + source->GetTextFileLines().join(QStringLiteral("\r\n")).toUtf8());
  Seed("interpol_srf", QStringLiteral("theme_lines"),
       QByteArray(1, '\1') + QByteArray("Contour\r\n12,5\r\nLevel A\r\nlvl\r\ngtl\r\n1\r\ng2\r\ndat\r\nlab"));
}

}  // namespace

// Frame-query portal parameters: the object id, then the parameter lines.
void FrameQuerySeeds() {
  // The values are of the kinds that end up in a query: a number with a decimal comma, a text with
  // an apostrophe, a list in brackets and a field name.
  Seed("frame_query_params", QStringLiteral("values"),
       Z(QStringLiteral("ABC1230012")) + QByteArray("Param1=4,5\nParam2=O'Brien\nParam3=(12,13)\nFldA=NAME"));
  // QueryExt is there without a value, and the parameter repeats the object id given in front.
  Seed("frame_query_params", QStringLiteral("measurements"),
       Z(QStringLiteral("ABC1230012000000")) + QByteArray("BuildMesdataQuery=GWS\nQueryExt=\nParam1=ABC1230012000000"));
  // The id is a short one of six characters, not one of an object as in the other seeds.
  Seed("frame_query_params", QStringLiteral("objects"),
       Z(QStringLiteral("ABC123")) + QByteArray("BuildObjectQuery=BOR\nObjectQueryType=11\nSNDID=2\nFld1=BORE.DEPTH"));
  // One field is named with its table and one without. The last parameter ends in an apostrophe
  // and the two dashes that start a comment in SQL, so it must stay one value when it is put into
  // the query.
  Seed("frame_query_params", QStringLiteral("object_registers"),
       Z(QStringLiteral("ABC1230012")) +
           QByteArray("BuildObjectQuery=BOR\nObjectQueryType=9\nTAB_DESC=BORESMP\nFld1=VARDOK_LOC_PRBREG.INVZBEG\n"
                      "Fld2=INVNAME\nParam1=ABC123\nParam2=ABC1230012'--"));
}

// A portal request text and the two layout containers of a report request.
void PortalSeeds() {
  // The first byte gives the kind of each portal_requests seed: 0 this request, 1 and 3 the two
  // containers, 2 and 4 the requests for an image and a page, and 7 a page link. In the query
  // lines "~" and "+" part the name from its values.
  Seed("portal_requests", QStringLiteral("request"),
       QByteArray(1, '\0') + QByteArray("[Params]\r\nScale=2500\r\n[Database]\r\nName=Wells\r\n[Objects]\r\nObjectID0=17\r\n"
                                         "[QueryParams]\r\nQuery0=Layers~5~x\r\nQuery1=Depth+10\r\n[QLConfigs]\r\n"
                                         "QLConfig0=A\r\n[DOCUMENT]\r\nName=Plan\r\n"));
  // The request the service writes for an image and for a page.
  Seed("portal_requests", QStringLiteral("image_request"),
       QByteArray(1, '\2') + QByteArray("[Params]\r\nEXECUTE=ProducePortalImage\r\nService=http://127.0.0.1:8090\r\n"
                                         "ServiceQuery=LAYOUT=Demo&PageNumber=2\r\nPageNumber=2\r\nLAYOUT=/pool/Demo.VLO\r\n"
                                         "Scale=0\r\nRESULTTYPE=PageCount\r\n[Image]\r\nImageType=11\r\nResolution=0\r\n"
                                         "Compression=70\r\n[Database]\r\nName=Vardok\r\nUsername=web\r\nPassword=pw\r\n"));
  // The page number is a letter here, and a carriage return without a line feed stands in the last
  // value, so the question whether a new line begins there is part of the input.
  Seed("portal_requests", QStringLiteral("page_request"),
       QByteArray(1, '\4') + QByteArray("[Params]\r\nEXECUTE=ProducePortalPage\r\nTempFileName=/pool/temp/VARDOK_1.png\r\n"
                                         "TempFileFolder=/pool/temp/\r\nResolution=20\r\nPageNumber=x\r\n"
                                         "[QueryParams]\r\nQuery0=Q~a~b+c\r\n[Objects]\r\nObjectID0=SelectedVOMObject\r"
                                         "Password=lone\n"));
  // CreateRoot by class returns the common base type. The casts below are right because the class
  // asked for is named in the same call.
  auto layout = TV_Vardok::CreateRoot(TVClass_Graphic::StaticClass());
  auto list = TV_Vardok::CreateRoot(TVClass_LayoutList::StaticClass());
  auto& l = static_cast<TVClass_LayoutList&>(*list);
  // The layout is passed by reference and stays with its own pointer, which is used again further
  // down for a second copy.
  l.AddLayout(static_cast<TVClass_Graphic&>(*layout));
  l.Reports()->AddReport(QStringLiteral("Wells"))->NamedIDs()->IDs()->AddIDs({1, 2});
  // A layout under a repeated id, a group over missing ids and a named picture.
  l.Layouts()->AddClassCopyToCollection(layout.get());
  l.LayoutGroups()->AddClassToCollection<TVClass_LayoutGroup>()->LayoutIDs()->AddIDs({4, 9, 4});
  auto* picture = l.LayoutListPictures()->AddClassToCollection<TVClass_LayoutListPicture>();
  picture->SetPictureName(QStringLiteral("North arrow"));
  picture->Picture()->PictureDataSource()->SetDataSourceName(QStringLiteral("north.png"));
  TVardokStream vll;
  l.SaveVardokClassToStream(vll);
  Seed("portal_requests", QStringLiteral("vll"), QByteArray(1, '\1') + vll.Data());
  auto collection = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
  auto& c = static_cast<TVClass_LayoutReferenceList&>(*collection);
  // Two references to layout files, without the layouts themselves. The names are relative, so
  // they have to be looked up beside the collection.
  c.LayoutReferences()->AddClassToCollection<TVClass_LayoutReference>()->SetRelativeFileName(QStringLiteral("a.VLO"));
  c.LayoutReferences()->AddClassToCollection<TVClass_LayoutReference>()->SetRelativeFileName(QStringLiteral("b.VLO"));
  // Four different ids for two references, so at least two of them find no layout.
  c.LayoutReports()->AddReport(QStringLiteral("Wells"))->NamedIDs()->IDs()->AddIDs({1, 0, 2, 7});
  TVardokStream vlc;
  c.SaveVardokClassToStream(vlc);
  Seed("portal_requests", QStringLiteral("vlc"), QByteArray(1, '\3') + vlc.Data());
  // A page link of a layout as the desktop portal client reads it.
  Seed("portal_requests", QStringLiteral("page_link"),
       QByteArray(1, '\7') + QByteArray("/GetPortalPage?LAYOUT=Wells&PageNumber=2&ObjectID0=17&Query1=Q~a&QLConfig1=A=1"));
}

// Quick-view parameters of portal requests, written from the elements' own values.
void SelectorContentSeeds() {
  // The selector macro in three forms: with a further part behind "@", in small letters, and for a
  // name that may have nothing to show. The same text is used plain and as rich text, so the two
  // seeds can be compared.
  const QString plain = QStringLiteral("Zone $%SELECTORCONTENT:Zone@R$, depth $%selectorcontent:depth$ $%SELECTORCONTENT:x$");
  Seed("selector_content", QStringLiteral("plain"), QByteArray(1, '\0') + plain.toUtf8());
  TVardokRTF rtf;
  // Goes through the program's own writer, so the macro stands among the control words of a real
  // document, where its signs may have been written in an escaped form.
  rtf.SetPlainText(plain);
  Seed("selector_content", QStringLiteral("rtf"), QByteArray(1, '\1') + rtf.RTFString().toUtf8());
}

// Writes the parameters that the controls of a quick view send with a request. An entry is the
// control's portal name or its class number, then its values, parted by "~" or, for the
// coordinates, by "+". Names and values are taken from objects of the classes, so they agree with
// what the reader looks up.
void QuickViewSeeds() {
  auto range = TVClass_QVC_TimeLineAxisRange::CreateRoot();
  QStringList params;
  // The element adds its own parameters to the list, so the entry holds what it would send itself.
  range->GetPortalParams(params);
  const QString rangeEntry = range->GetPortalName() + QLatin1Char('~') + params.join(QLatin1Char('~'));
  auto coordinates = TVClass_QVC_Coordinates::CreateRoot();
  coordinates->SetX(3512.25);
  coordinates->SetY(-7.5);
  // The names X and Y are written here and the values come from the element. X is positive and Y
  // is negative with decimals, so a minus sign stands directly behind an "=".
  const QString coordinatesEntry = coordinates->GetPortalName() + QStringLiteral("+X=") +
                                   StrFormatFloatShort(coordinates->X()) + QStringLiteral("+Y=") +
                                   StrFormatFloatShort(coordinates->Y());
  auto start = TVClass_QVC_TimeLineStartRelative::CreateRoot();
  const QString startEntry = start->GetPortalName() + QStringLiteral("~Value=") + QString::number(start->StartRelative()) +
                             QStringLiteral("~Type=") + QString::number(start->StartRelativeType());
  // This entry starts with the number of the class instead of a portal name, as does the one for
  // the axis range.
  const QString scaleEntry = QString::number(GetVardokClassGUID(QStringLiteral("TVClass_QVC_ScaleParamsVerScale"))) +
                             QStringLiteral("~Scale=") + QString::number(TVClass_QVC_ScaleParamsVerScale::CreateRoot()->Scale());
  // The value is a formula with "$" signs and a "*", not a number.
  const QString axisEntry = TVClass_QVC_TimeLineLeftAxisParam::CreateRoot()->GetPortalName() + QStringLiteral("~Formula=$PH$*2");
  const QString axisRangeEntry = QString::number(GetVardokClassGUID(QStringLiteral("TVClass_QVC_YAxisRange"))) +
                                 QStringLiteral("~From=0.5~To=12");
  Seed("quick_view_params", QStringLiteral("range"), rangeEntry.toUtf8());
  Seed("quick_view_params", QStringLiteral("axis_range"), axisRangeEntry.toUtf8());
  Seed("quick_view_params", QStringLiteral("coordinates"), coordinatesEntry.toUtf8());
  // The six entries, one per line, as one request can carry several of them; the range, the
  // coordinates and the axis range are seeds of their own as well.
  Seed("quick_view_params", QStringLiteral("all"),
       QStringList({rangeEntry, coordinatesEntry, startEntry, scaleEntry, axisEntry, axisRangeEntry}).join(QLatin1Char('\n')).toUtf8());
}

// The query text of a portal page request as a link builds it, with the portal number
// and the page the service adds, behind the target page (two bytes).
void PortalPageJumpSeeds() {
  auto link = TVClass_VLLink::CreateRoot();
  // The type says which part of the link counts. The portal page part below is the one that goes
  // with it.
  link->SetLinkType(glinkt_GetPortalPage);
  TVClass_VLGetPortalPage* page = link->LinkGetPortalPage();
  page->SetLayoutName(QStringLiteral("Log 1"));
  page->SetPortalPageOption(ppo_CreateImageOnly);
  // The link takes the object ids as a list, even a single one.
  page->SetObjectIDsFromList({QStringLiteral("PRJ0010012000000")});
  TVClass_VLQuery* query = page->Queries()->AddClassToCollection<TVClass_VLQuery>();
  query->SetQueryName(QStringLiteral("Q"));
  // The "&" within the value has to be encoded in the link, or the text would fall into two
  // parameters when it is read.
  query->QueryParams()->AddClassToCollection<TVClass_VLQueryParam>()->SetParam(QStringLiteral("a&b"));
  auto params = TVClass_VLLinkParams::CreateRoot();
  // Puts the link's address parts into params, which is read in the next lines. The three pointers
  // are null because there is no object, record or the like to fill the link from.
  link->GetLinkParams(params.get(), QString(), nullptr, nullptr, nullptr);
  // The page to jump to is 3 while the text says 2, so the result shows whether the number was
  // replaced.
  Seed("portal_page_jump", QStringLiteral("link"),
       Id(3) + (params->URLParams() + QStringLiteral("&PORTAL=1&PageNumber=2")).toUtf8());
  // The page number occurs twice, in two spellings and with blanks around it, beside an empty item
  // and a name without a value. The target page is 1.
  Seed("portal_page_jump", QStringLiteral("repeated"), Id(1) + QByteArray("portal=0& PageNumber=7 &&pagenumber=9&X"));
}

// A layout document with a turned A3 page, offered sizes, a second layer, a group and
// a second view, for each road of the stream loader, and the same stream marked as
// the form with 8-bit texts.
void LayoutDocumentSeeds() {
  auto doc = TVClass_Graphic::CreateRoot();
  // Marks the document as a layout before its parts are filled.
  doc->SetIsLayout(true);
  doc->SetDescription(QStringLiteral("Plan"));
  // The new document's own layer is the first and this one the second; the group below is put on
  // layer 2, so it needs it.
  doc->GetGraphicLayers()->GetLayers()->AddNewLayer(QStringLiteral("Texts"));
  TVClass_GraphicPage* page = doc->GetGraphicPageClass();
  page->GetPageParams()->SetDefaultPageSizes(2, true);
  // The offered sizes are a list inside the page parameters, which makes the stored page longer
  // and nested.
  page->GetPageParams()->GetPaperSizes()->AddSystemPaperSizes();
  page->AddView(2000, 1000, 2.5);
  auto* group = doc->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  group->Basic()->SetElementName(QStringLiteral("Frame"));
  group->Basic()->SetLayer(2);
  TVardokStream s;
  doc->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  // The mode byte runs from 0 to 3 behind the class id, which gives the same document to each road
  // of the loader.
  for (char mode = 0; mode < 4; ++mode)
    Seed("stream_load", QStringLiteral("layout_document_%1").arg(int(mode)), Id(135) + QByteArray(1, mode) + bytes);
  QByteArray eightBit = bytes;
  // Points just behind the 15 characters of the header text. If the text is not found, indexOf
  // gives -1 and the sum is 14, which the test below turns down.
  const qsizetype version = eightBit.indexOf(QByteArray("Vardok20-CADSHB")) + 15;
  if (version > 15 && version + 1 < eightBit.size()) {
    // Changes the second byte behind the header text, the same place that SectionSceneSeeds
    // changes. What follows is still written in the current form, so the loader reads it by the
    // rules of the older one.
    eightBit[version + 1] = char(16);
    Seed("stream_load", QStringLiteral("layout_document_8bit"), Id(135) + QByteArray(1, '\0') + eightBit);
  }
}

// A scene collection of a cross section with its defaults and the section-wide kinds, as
// written now (0.18) and with the version the 8-bit text branch reads (0.16), whose texts
// then are read in their 8-bit form.
void SectionSceneSeeds() {
  auto scenes = TVClass_SectionScenes::CreateRoot();
  // Adds the default scenes first; the loop then puts further scenes of its own behind them.
  scenes->CheckDefaultScenes();
  for (const quint8 kind : {VLOT_DrawSectionHorScale, VLOT_DrawSectionObjectInfo, VLOT_DrawSymbol, VLOT_DrawPolyLine})
    scenes->AddScene(QStringLiteral("Scene %1").arg(kind), kind, ssot_user)->SetID(kind);
  TVardokStream s;
  scenes->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  Seed("stream_load", QStringLiteral("section_scenes"), Id(222) + QByteArray(1, '\0') + bytes);
  const QByteArray idf("Vardok20-SSCENE");
  // The second byte behind the header text. When the text is missing, -1 plus 15 plus 1 gives 15,
  // the length of the text, and the next line leaves the function without the older seeds.
  const qsizetype minor = bytes.indexOf(idf) + idf.size() + 1;
  if (minor <= idf.size() || minor >= bytes.size()) return;
  // 16 is the version the 8-bit branch reads and 15 the one before it. The names of the files end
  // in 0_16 and 0_15.
  for (const char version : {char(16), char(15)}) {
    // A fresh copy for each version; writing into it leaves the bytes of the current form as they
    // are.
    QByteArray older = bytes;
    older[minor] = version;
    Seed("stream_load", QStringLiteral("section_scenes_0_%1").arg(int(version)), Id(222) + QByteArray(1, '\0') + older);
  }
}

// Ungenerate line files as the document's export writes them, and the forms other
// writers use: exponents with D, three-column label lines, lower-case ends.
void UngenerateSeeds() {
  // A drawing with one line and one polyline of two points, the two kinds of element that give the
  // export something to write.
  auto doc = TVClass_Graphic::CreateRoot();
  doc->OBJECTS_AddLine(doc->GetGraphicObjects(), 100, 200, 300, 50, 1, nullptr);
  auto* poly = doc->GetGraphicObjects()->AddClassToCollection<TVClass_DrawPolyLine>();
  poly->Basic()->SetLayer(1);
  poly->PolyPoints()->AddPoint(30, 40, 1, 2);
  poly->PolyPoints()->AddPoint(50, 20, 3, 4);
  // Called after the points are in, since it works on the polyline as it is at that moment.
  poly->SetExtention();
  doc->CalcAllDraw();
  TVL_DrawOptions options;
  // Fills the options with their defaults, so it has to come before a single one is set.
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("lines.gen"));
  // The export writes to a file by name. It goes into a temporary folder and is read back from
  // there.
  doc->Ungenerate(options, nullptr, false, false, file);
  QFile f(file);
  // When the export left no file, this one seed is missing and the run goes on, unlike the places
  // where an unreadable file ends it.
  if (f.open(QIODevice::ReadOnly)) Seed("ungenerate_text", QStringLiteral("export"), f.readAll());
  Seed("ungenerate_text", QStringLiteral("exponents"), "7\n1.0D+02 2.0D+02\n-1.5e1,+2.5E-1\nend\nEND\n");
  Seed("ungenerate_text", QStringLiteral("labels"), "7 1 2\n5 6 7\n1 2\nEND\n\n3 4\nEND\nEND\n");
}

// Ground-model layer data for a cross section: point lines with keys, without keys and
// with separators other writers use, a one-line layer and a lower-case section name.
void SectionLayerSeeds() {
  // The same layers are used with and without the mode for names. Each line gives three numbers,
  // parted by blanks, semicolons or commas, with a key in front in some of the layers. The single
  // point of the third layer is not enough for a line.
  const QByteArray layers =
      "[HEADER]\nName=Model\n[LAYER_1]\nP1=50 5 110\nP2=100 -3 100\nP3=250 50 95.5\n"
      "[LAYER_2]\n10.5;20.25;100\n200,50,90\n[LAYER_3]\nP=1 1 1\n[layer_4]\nA=1 2 3\nB=4 5 6\n";
  Seed("section_layers", QStringLiteral("named"), QByteArray(1, '\1') + layers);
  Seed("section_layers", QStringLiteral("unnamed"), QByteArray(1, '\0') + layers);
  // 1e999 is larger than a double can hold, so that number becomes infinite or fails to read, and
  // the point cannot be used like the one before it.
  Seed("section_layers", QStringLiteral("exponents"), QByteArray(1, '\1') + "[LAYER_X]\nA=1e2 2E1 -3.5e-1\nB=1e999 0 0\n");
}

// The converter's input: WKT written by the converter itself, a GeoJSON and a shapefile
// layer written by its export, and the projection file text of a system.
void GISCoordinateSeeds() {
  TEGISFormatConverter converter;
  // The geometry is converted here to get WKT in the converter's own spelling. The point goes from
  // a projected system to degrees and the polygons below go the other way.
  const QString point = converter.CoordConvertGeometry(QStringLiteral("POINT (3500000 5400000)"), 31467, 4326);
  const QString polygon = converter.CoordConvertGeometry(
      QStringLiteral("MULTIPOLYGON (((9 50,9.1 50,9.1 50.1,9 50)),((10 50,10.1 50,10.1 50.1,10 50)))"), 4326, 25832);
  Seed("gis_coordinates", QStringLiteral("point"), QByteArray(1, '\0') + point.toUtf8());
  Seed("gis_coordinates", QStringLiteral("multipolygon"), QByteArray(1, '\0') + polygon.toUtf8());
  // The prefix names a system whose numbers are far larger than the degrees behind it. The text is
  // therefore well formed, and what it says about its system does not fit.
  Seed("gis_coordinates", QStringLiteral("ewkt"), QByteArray(1, '\0') + "SRID=31467;" + point.toUtf8());
  TGIS_LayerVector layer;
  // Must agree with the system the polygon was converted to above, as the shapes are added with
  // their coordinates as they stand.
  layer.SetEPSG(25832);
  layer.AddField(QStringLiteral("NAME"), gisFieldString, 20, 0);
  layer.AddField(QStringLiteral("DEPTH"), gisFieldFloat, 10, 2);
  // Each of the two shapes gets one of the two fields and leaves the other empty, so the exported
  // files have missing values in both columns.
  layer.SetFieldValue(layer.AddShapeFromWKT(polygon), QStringLiteral("NAME"), QStringLiteral("area"));
  layer.SetFieldValue(layer.AddPoint(500000, 5500000), QStringLiteral("DEPTH"), QStringLiteral("12.5"));
  QTemporaryDir dir;
  struct TFile {
    const char* Extension;
    char Byte;
  };
  // The number goes with the extension and tells the target how to name the file it reads. The
  // order matters to the file seeds of RequestInputSeeds too, where GML has the same byte 1.
  for (const TFile f : {TFile{"geojson", 0}, TFile{"gml", 1}, TFile{"kml", 2}, TFile{"csv", 3}}) {
    QString file = dir.filePath(QStringLiteral("layer.") + QLatin1String(f.Extension));
    ExportGISLayerToFile(layer, 0, file, 0);
    QFile written(file);
    // A format that could not be exported gives no seeds, and the others are still written.
    if (!written.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = written.readAll();
    // Each file is used twice: behind the byte 1 as a document whose kind has to be found from its
    // content, and behind the byte 2 with its format given.
    Seed("gis_coordinates", QStringLiteral("document_") + QLatin1String(f.Extension), QByteArray(1, '\1') + bytes);
    Seed("gis_coordinates", QStringLiteral("file_") + QLatin1String(f.Extension), QByteArray(1, '\2') + QByteArray(1, f.Byte) + bytes);
  }
  // A file that a grid-shift driver claims by its header, with a width that would make
  // GDAL allocate over a gigabyte for one row.
  Seed("gis_coordinates", QStringLiteral("file_grid_shift_header"),
       QByteArray::fromBase64(
      "AgBDVEFCTEUgVjIgIkZlYXR1cmVDb2xsZWN0aW9uIiwKIm5hbWUiOiAibGF5ZXIiLAoiY3JzIjogeyAidHlwZSI6ICJuYW1lIiwg"
      "InByb3BlcnRpZXMiOiB7ICJuYW1lIjogInVybjpvZ2M6ZGVmOmNyczpFUFNHOjoyNTgzMiIgfSB9LAoiZmVhdHVyZXMiOiBbCnsg"
      "InR5cGUiOiAiRmVhdHVyZSIsICJwcm9wZXJ0aWVzIjogeyAiTkFNRSI6ICJhcmVhIiB9LCAiZ2VvbWV0cnkiOiB7ICJ0eXBlIjog"
      "Ik11bHRpUG9seWdvbiIsICJjb29yZGluYXRlcyI6IFsgWyBbIFsgNTAwMDAwLjAsIDU1Mzg2MzAuNzAyNzQ0MzQ5ODM3MzAzIF0s"
      "IFsgNTA3MTY2LjcwNjkwMzg4OTAxODU3NywgNTUzODYzNS40OTM2ODkzMzAyOTQ3MjggXSwgWyA1MDcxNTEuODMwNTExMzA2OTk0"
      "NTk1LCA1NTQ5NzU0LjA0NDI4NDcwOTcyOTI1NCBdLCBbIDUwMDAwMC4wLCA1NTM4NjMwLjcwMjc0NDM0OTgzNzMwMyBdIF0gXSwg"
      "WyBbIFsgNTcxNjY2LjQ0NzUwNDEyNzk4MDIxLCA1NTM5MTA5LjgxNTE3NTY3MDE5OTA5NiBdLCBbIDUwMDAwMDAwMDAwMDAwMDAw"
      "MDAwMDAwMDAwMDAwMDAwMDAwMDAwMDAwMDAwMDAwMDAwMDA3ODgzMi45NDcxODA2MTUwMzk1NDIsIDU1MzkyMTAuNDMzMzg4NzYw"
      "MzEzMzkyIF0sIFsgNTc4NjY5LjI5MjA2NTgzNjAyMzUzOSwgNTU1MDMyOC42Mjk3NDEwNDAwNTg0MzQgXSwgWyA1NzE2NjYuNDQ3"
      "NTA0MTI3OTgwMjEsIDU1MzkxMDkuODE1MTc1NjcwMTk5MDk2IF0gXSBdIF0gfSB9LAp7ICJ0eXBlIjogIkZlYXR1cmUiLCAicHJv"
      "cGVydGllcyI6IHsgIkRFUFRIIjogMTIuNSB9LCAiZ2VvbWV0cnkiOiB7ICJ0eXBlIjogIlBvaW50IiwgImNvb3JkaW5hdGVzIjog"
      "WyAwMDAwMDAuMCwgNTUwMDAwMC4wIF0gfSB9Cl0KfQo="));
  // The quotes are part of what is replaced, so just the code is changed and not the same digits
  // inside another number. With the new code the system's text no longer names the number it was
  // made from, and the rest of the text has to speak for it. Without the system in the table there
  // is no seed.
  if (const auto cs = GetCoordinateSystemByEPSG(25832))
    Seed("gis_coordinates", QStringLiteral("prj"),
         QByteArray(1, '\3') + cs->WKT().replace(QStringLiteral("\"25832\""), QStringLiteral("\"990001\"")).toUtf8());
}

// The import filter definitions as stored and in the older record form, a colour file, the
// measurement-value catalogue and an older method list.
void CatalogueFileSeeds() {
  auto defs = TVClass_DataSeqImportFiltersDefs::CreateRoot();
  // Without this call the definitions would be stored with an empty list.
  defs->InitDefaultFilters();
  TVardokStream stored;
  defs->SaveVardokClassToStream(stored);
  Seed("catalogue_files", QStringLiteral("filters"), QByteArray(1, '\0') + stored.Data());
  TLegacyBuilder b;
  // The head of the older file, with the number of filters behind it: one, which is the record of
  // the next lines.
  b.Id(2008).Header("Vardok-SONFLT", 1, 0).I32(1);
  b.Id(2007).Desc("SFLT0001").Str("CPT").I32(0).B(0).I16(2).I16(3).I16(1).B(',').I16(2);
  // Sixteen numbers and then sixteen texts, a fixed set per filter. The first three texts are
  // filled and the other thirteen are empty, and even those have to be written, or all that
  // follows would move.
  for (int i = 0; i < 16; ++i) b.I16(2);
  for (int i = 0; i < 16; ++i) b.Str(i < 3 ? "qc" : "");
  Seed("catalogue_files", QStringLiteral("older_filters"), QByteArray(1, '\0') + b.Bytes());
  // Lines beyond the plain form: a comment, blanks around the numbers, an empty place between two
  // commas, a colour of two numbers and one without a "=".
  Seed("catalogue_files", QStringLiteral("colours"),
       QByteArray(1, '\1') + QByteArray("; plotter greys\r\n128,128,128=250\r\n 1 , 2 ,, 3 = 4\n1,2=5\n10,20,30\n"));
  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  auto* method = catalogue->Methods()->AddClassToCollection<TVClass_MesValueMethod>();
  method->SetName(QStringLiteral("Sieving"));
  method->SetDIN(QStringLiteral("18123"));
  catalogue->Laboratories()->AddClassToCollection<TVClass_MesValueLaboratory>()->SetName(QStringLiteral("Lab"));
  TVardokStream values;
  catalogue->SaveVardokClassToStream(values);
  Seed("catalogue_files", QStringLiteral("mesvalext"), QByteArray(1, '\2') + values.Data());
  TLegacyBuilder m;
  // The lists are nested: the number 1 in this line counts the groups, and the 2 in the next line
  // counts the methods, which are the two records below it. A further record needs its count
  // raised.
  m.Id(2129).Header("Vardok20-Methoden", 1, 0).Id(50).I32(1);
  // The group's name has a fixed width of eight bytes, five letters and three zero bytes. The
  // length is given, since the zero bytes would otherwise be lost.
  m.Id(2128).Raw(QByteArray("GRUND\0\0\0", 8)).Id(50).I32(2);
  m.Id(2127).I32(4).Str("Gravimetry").Str("").Str("DIN 1").Str("").Str("");
  m.Id(2127).I32(5).Str("Titration").Str("c").Str("").Str("EN 2").Str("ISO 3");
  Seed("catalogue_files", QStringLiteral("methoden"), QByteArray(1, '\3') + m.Bytes());
}

// Special parameter texts of web document layers: a WMS without and with document
// address, a WMTS and a tile service; the first byte chooses the kind.
void LayerSpecialParamSeeds() {
  Seed("layer_special_params", QStringLiteral("wms"),
       QByteArray(1, '\0') + "LAYER=roads\r\nPATH=https://maps.example/wms\r\nFORMAT=image/png\r\nEPSG=25832");
  // The text for the kind with a document address is just the layer list, without any key.
  Seed("layer_special_params", QStringLiteral("wms_document"), QByteArray(1, '\1') + "roads,rivers\n");
  Seed("layer_special_params", QStringLiteral("wmts"),
       QByteArray(1, '\2') + "Path=https://tiles.example/wmts\r\nLayer=ortho;dop\r\nFormat=image/jpeg\r\n"
                              "TileMatrixSet=EU\r\n\r\n");
  Seed("layer_special_params", QStringLiteral("tms"),
       QByteArray(1, '\3') + "[TatukGIS Layer]\r\nStorage=Tiles\r\nUrl=https://tiles.example/{z}/{x}/{y}.png\r\n");
  // The odd lines have an empty key, a key without "=", blanks around a number and a carriage
  // return as the only line end.
  Seed("layer_special_params", QStringLiteral("odd"), QByteArray(1, '\0') + "=x\rlayer\nEPSG= 7 \nPATH\n");
}

// Layer parameter texts: our keys in every colour form, unknown keys and odd lines.
void GISStyleSeeds() {
  // The lines of an ordinary point layer. One size is negative, and the colours have three or four
  // parts.
  Seed("gis_style", QStringLiteral("point_layer"),
       "Marker.Style=circle\r\nMarker.Size=120\r\nMarker.SmartSize=-8\r\nMarker.OutlineWidth=2\r\n"
       "Line.OutlineColor=0:0:0:255\r\nLabel.Color=211:211:211\r\nLabel.Field=NAME\r\n");
  // Four ways to write a colour: a name, three numbers with colons, and hex numbers with two and
  // with eight digits. The last two lines have keys that are close to known ones.
  Seed("gis_style", QStringLiteral("colours"),
       "Area.Color=red\nLine.OutlineColor=0:128:255\nColor=$FF\nMarker.Color=$80FF0000\nColour=blue\nWidth=5\n");
  // A colour with a letter among its numbers, a line without "=", one without a key, and a
  // carriage return alone between two lines.
  Seed("gis_style", QStringLiteral("odd_lines"), "no equals\n=empty key\nMinScale=1e-3\nMaxScale=x\rArea.Color=1:x:3\n\n");
}

// Layer hierarchy texts: groups by layer name and caption, empty groups, odd lines.
void GISHierarchySeeds() {
  // A name in square brackets opens a group and one in braces gives a layer by its caption, while
  // a bare line names it directly. Three of the groups follow each other, and two of them have no
  // layers.
  Seed("gis_hierarchy", QStringLiteral("groups"), "[Base]\r\n{A}\r\nroads\r\n[Other]\r\n[C]\r\n[Empty]\r\n");
  // Brackets that are not closed, are empty or stand the wrong way round, a layer before the first
  // group, and one group that is opened twice.
  Seed("gis_hierarchy", QStringLiteral("odd_lines"), "{A}\n[\n[]\n]x[\n[Group]\n\n  {b}  \rnone\n[Group]\n{A}");
}

// Map search conditions: every kind of predicate, quoting and nesting, and texts that
// try to leave the condition.
void MapSearchConditionSeeds() {
  // The precedence matters here: NOT binds tighter than AND, and AND tighter than OR, so the
  // brackets around the OR change the meaning. The doubled apostrophe is one sign of the text.
  Seed("map_search_condition", QStringLiteral("predicates"),
       "Name = 'B 1' AND (\"DEPTH\" BETWEEN -1.5 AND 2e3 OR Name NOT IN ('a', 'O''Brien')) AND NOT Name IS NULL");
  // Operators in small letters and, in the last comparison, the value on the left of the field.
  Seed("map_search_condition", QStringLiteral("like"), "name like 'B%' or Name ILIKE '_x' OR 'c' <> Name");
  // The quote and the bracket close where nothing was opened before them, so the condition ends
  // early and further text follows. As a whole it is no condition.
  Seed("map_search_condition", QStringLiteral("escapes"), "Name = 'x') OR (1 = 1 --");
  // Brackets and NOT are nested without need, and the number starts with its decimal point.
  Seed("map_search_condition", QStringLiteral("nesting"), "((((NOT NOT Depth >= .5))))");
}

// Layer style texts as the map legend reads them: legend keys, scale ranges, zones.
void MapLegendSeeds() {
  Seed("map_legend", QStringLiteral("vector_kinds"),
       "Legend=Wells\r\nMarker.Color=0:0:255\r\nLine.ShowLegend=FALSE\r\nArea.Color=red\r\nMinScale=0\r\n");
  // A zone has a lower and an upper bound, a colour and a name. The second one has no name, the
  // fourth is empty in each part and the fifth has letters for its bounds. The key is the same in
  // each line, so a reader that keeps one value per key would lose zones.
  Seed("map_legend", QStringLiteral("zones"),
       "AltitudeMapZones=0,10,255:0:0,Low\nAltitudeMapZones=1,2,0:0:0\nAltitudeMapZones=10,20,0:0:255:128,High\n"
       "AltitudeMapZones=,,,\nAltitudeMapZones=a,b,$FF00FF,Hex\nHideFromLegend=FALSE\n");
  // The layer is hidden and its scales are a very small number and no number at all.
  Seed("map_legend", QStringLiteral("hidden_and_scales"), "HideFromLegend=TRUE\nMaxScale=1e-9\nMinScale=x\n\n");
}

// Map documents as stored: layers of three kinds with settings and a parameter text,
// the map settings, and the same stream marked as a version-2 document (8-bit texts).
void MapDocumentSeeds() {
  auto map = TVClass_VORE_Map::CreateRoot();
  map->MapSettings()->SetEPSGCode(3857);
  TVClass_VORE_Layers* layers = map->VORE_Layers();
  // One kind drawn from a file, one from a query and one raster, so the loop takes both branches
  // of the class choice.
  const TEGISLayerType kinds[] = {lt_SHP, lt_VardokQuery, lt_TIFF};
  for (TEGISLayerType kind : kinds) {
    // The class of the new layer depends on its kind: vector kinds get the vector class, the
    // others the elementary one. The pointer has the type of the elementary class, which serves
    // for both.
    auto* layer = static_cast<TVClass_VORE_LayerElementar*>(layers->AddClassToCollection(
        InLayerClass(VectorLayerTypes, kind) ? TVClass_VORE_LayerElementarVector::StaticClass()
                                             : TVClass_VORE_LayerElementar::StaticClass()));
    layer->GetLayerBasic()->SetLayerType(kind);
    layer->SetDisplayName(QStringLiteral("Layer %1").arg(int(kind)));
    layer->GetLayerBasic()->SetLayerConfigString(QStringLiteral("Area.Color=red\r\nLine.OutlineColor=0:128:255"));
  }
  TVardokStream s;
  map->SaveVardokClassToStream(s);
  const QByteArray bytes = s.Data();
  Seed("map_documents", QStringLiteral("three_layers"), bytes);
  QByteArray older = bytes;
  // The header text has 29 characters, so this is the byte behind it. A text that is not found
  // gives -1 + 29 = 28, and the test keeps that out.
  const qsizetype version = older.indexOf(QByteArray("Vardok20-VardokEmbeddedGISMap")) + 29;
  if (version > 29 && version < older.size()) {
    // Writes 2 over the version byte and leaves the rest alone, so the reader meets current data
    // under an older number.
    older[version] = char(2);
    Seed("map_documents", QStringLiteral("three_layers_v2"), older);
  }
  auto empty = TVClass_VORE_Map::CreateRoot();
  TVardokStream e;
  empty->SaveVardokClassToStream(e);
  Seed("map_documents", QStringLiteral("empty"), e.Data());
}

// Web map server texts: ".srv" files of each kind and odd ones, colour texts in every
// form, and a stored server list.
// Point and depth texts: display kinds with interval texts, evaluation parameters with
// distance lists, and TIN text as the point list writes it, with D exponents and junk.
void GisPointTextSeeds() {
  // Puts one input together: the kind, the interval text, the parameter lines and the points, with
  // a zero byte behind the second and the third part.
  auto seed = [](const char* AName, char AKind, const char* AIntervals, const char* AParameters, const QByteArray& APoints) {
    Seed("gis_point_texts", QString::fromLatin1(AName),
         QByteArray(1, AKind) + AIntervals + QByteArray(1, '\0') + AParameters + QByteArray(1, '\0') + APoints);
  };
  // Two points far apart, more than the width of a zone in the east, the second with a negative
  // height.
  auto points = TVClass_WorldPoints3D::CreateRoot();
  points->AddPoint(3500000.5, 5800000.25, 12);
  points->AddPoint(4500100, 5760000, -3.5);
  QStringList lines;
  // The list writes its own lines, so the seed has the form the program stores.
  points->SaveToUngenerateTin(lines, true);
  seed("written", 1, "40,50,60,70,80,90,100,130", "CalculationDistances=500,100,250\nSearchX=3500000,5\nSearchY=5800000",
       lines.join(u'\n').toUtf8());
  // The intervals do not rise throughout: a smaller one, a double one, a letter and an empty item
  // have to be passed over or sorted out. One point has four numbers as it should and others too
  // few or one that is too large.
  seed("skipped", 1, "40,30,50, x ,50,,60", "CalculationDistances=\nWLFLegendID=3\nCreateSitePlan=1",
       "1 3500000.5 5800000.25 1.2D+01\n2 1 2\nheader\n3 1E999 2 3\nEND\n");
  seed("single", 2, "130", "CalculationDistances=100,x", "13.5 52 1000\n16.5 52 15\n");
}

// Elevation archives: an index archive with two tiles and tile archives with the tile,
// with it in a folder beside entries that climb out, and without it.
void SRTMArchiveSeeds() {
  // The first feature is a whole tile with its outline. The second has a name that leads out of
  // the folder, a text for its size and no geometry.
  const QByteArray index =
      "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{\"name\":"
      "\"srtm_39_03\",\"size\":10},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[[10,45],[15,45],[15,50],"
      "[10,50],[10,45]]]}},{\"type\":\"Feature\",\"properties\":{\"name\":\"../x\",\"size\":\"a\"},"
      "\"geometry\":null}]}";
  // Byte 0 marks the index archive and byte 1, in the seeds below, an archive that should hold the
  // tile.
  Seed("srtm_archives", QStringLiteral("index"), QByteArray(1, '\0') + ZipArchiveOf({{QStringLiteral("srtm.geojson"), index}}));
  Seed("srtm_archives", QStringLiteral("tile"),
       QByteArray(1, '\1') + ZipArchiveOf({{QStringLiteral("readme.txt"), "r"}, {QStringLiteral("srtm_39_03.tif"), "II*\0"}}));
  // The tile's name occurs twice: once behind a path that climbs out of the folder and once in
  // capitals inside a folder. Whether the second is found depends on a comparison that leaves out
  // path and case.
  Seed("srtm_archives", QStringLiteral("tile_in_folder"),
       QByteArray(1, '\1') + ZipArchiveOf({{QStringLiteral("../../srtm_39_03.tif"), "x"},
                                           {QStringLiteral("a/b/SRTM_39_03.TIF"), "II*\0"}}));
  Seed("srtm_archives", QStringLiteral("no_tile"), QByteArray(1, '\1') + ZipArchiveOf({{QStringLiteral("x.tif"), "x"}}));
}

// Writes the answers of map services that list their layers: tile services with different
// coordinate systems and ways to fetch a tile, and the two forms of the image service. In front
// stand the mode and the layer, matrix set and format that a user has chosen; the XML comes last.
void WebCapabilitiesSeeds() {
  // Empty texts for layer, set and format mean that nothing was chosen, so the reader has to take
  // what the answer offers.
  auto seed = [](const char* AName, char AMode, const char* ALayer, const char* ASet, const char* AFormat,
                 const QByteArray& AXml) {
    Seed("web_capabilities", QString::fromLatin1(AName),
         QByteArray(1, AMode) + ALayer + QByteArray(1, '\0') + ASet + QByteArray(1, '\0') + AFormat + QByteArray(1, '\0') +
             AXml);
  };
  // Two zoom levels over the same corner. The second has half the scale number, 279541132.0143589
  // against 559082264.0287178, and therefore twice as many tiles each way, 2 by 2 instead of 1 by
  // 1.
  const QByteArray matrix =
      "<TileMatrix><ows:Identifier>0</ows:Identifier><ScaleDenominator>559082264.0287178</ScaleDenominator>"
      "<TopLeftCorner>-20037508.3427892 20037508.3427892</TopLeftCorner><TileWidth>256</TileWidth>"
      "<TileHeight>256</TileHeight><MatrixWidth>1</MatrixWidth><MatrixHeight>1</MatrixHeight></TileMatrix>"
      "<TileMatrix><ows:Identifier>1</ows:Identifier><ScaleDenominator>279541132.0143589</ScaleDenominator>"
      "<TopLeftCorner>-20037508.3427892 20037508.3427892</TopLeftCorner><TileWidth>256</TileWidth>"
      "<TileHeight>256</TileHeight><MatrixWidth>2</MatrixWidth><MatrixHeight>2</MatrixHeight></TileMatrix>";
  // Makes a complete answer of one layer, one matrix set and one format, and leaves open the
  // coordinate system and the way to fetch tiles. The answer always names an address for requests
  // with parameters.
  const auto wmts = [&matrix](const QByteArray& ACRS, const QByteArray& AResource) {
    return "<Capabilities xmlns=\"http://www.opengis.net/wmts/1.0\" xmlns:ows=\"http://www.opengis.net/ows/1.1\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\"><ows:OperationsMetadata><ows:Operation name=\"GetTile\">"
           "<ows:DCP><ows:HTTP><ows:Get xlink:href=\"https://w.example.org/kvp?\"/></ows:HTTP></ows:DCP>"
           "</ows:Operation></ows:OperationsMetadata><Contents><Layer><ows:Identifier>ortho</ows:Identifier>"
           "<Style isDefault=\"true\"><ows:Identifier>default</ows:Identifier></Style><Format>image/png</Format>"
           "<TileMatrixSetLink><TileMatrixSet>merc</TileMatrixSet></TileMatrixSetLink>" +
           AResource + "</Layer><TileMatrixSet><ows:Identifier>merc</ows:Identifier><ows:SupportedCRS>" + ACRS +
           "</ows:SupportedCRS>" + matrix + "</TileMatrixSet></Contents></Capabilities>";
  };
  // A pattern with names in braces, which have to be replaced by the set, level, row, column and
  // style of the tile.
  const QByteArray resource =
      "<ResourceURL format=\"image/png\" resourceType=\"tile\" "
      "template=\"https://w.example.org/{TileMatrixSet}/{TileMatrix}/{TileRow}/{TileCol}.png?s={Style}\"/>";
  seed("wmts_template", 0, "ortho", "merc", "image/png", wmts("urn:ogc:def:crs:EPSG::3857", resource));
  // Without the pattern only the address for requests with parameters is left. The coordinate
  // system is written in the short form this time.
  seed("wmts_kvp", 0, "", "", "", wmts("EPSG:3857", QByteArray()));
  // EPSG:4326 puts latitude first, while CRS84 in the next seed puts longitude first, so the two
  // numbers of the corner change places between them.
  seed("wmts_geographic", 1, "", "", "", wmts("urn:ogc:def:crs:EPSG::4326", resource));
  seed("wmts_crs84", 0, "ortho", "", "image/png", wmts("urn:ogc:def:crs:OGC:1.3:CRS84", resource));
  // The older form has no namespace. The outer layer has a title but no name, so it is a heading
  // and cannot be asked for, while "rivers" has a name and a layer inside as well.
  seed("wms_111", 0, "", "", "",
       "<WMT_MS_Capabilities version=\"1.1.1\"><Capability><Layer><Title>All</Title><Layer><Name>roads</Name>"
       "<Title>Roads &amp; ways</Title></Layer><Layer><Name>rivers</Name><Layer><Name>deep</Name></Layer></Layer>"
       "</Layer></Capability></WMT_MS_Capabilities>");
  // The newer form has another root element and a namespace, so a search for plain element names
  // has to allow for it.
  seed("wms_130", 0, "", "", "",
       "<WMS_Capabilities xmlns=\"http://www.opengis.net/wms\" version=\"1.3.0\"><Capability><Layer><Name>a</Name>"
       "<Title>A</Title></Layer></Capability></WMS_Capabilities>");
}

// Writes the descriptions of web map servers: ".srv" texts in their usual and in odd forms, and
// the stored list of servers. A colour text and a layer name stand in front of each, as the target
// tries these on their own.
void WebMapServerSeeds() {
  // The byte 0, the colour and the layer, each with a zero byte behind it, and then the rest to
  // the end, which may be a stream with zero bytes in it.
  auto seed = [](const char* AName, const char* AColour, const char* ALayer, const QByteArray& ARest) {
    Seed("web_map_servers", QString::fromLatin1(AName),
         QByteArray(1, '\0') + AColour + QByteArray(1, '\0') + ALayer + QByteArray(1, '\0') + ARest);
  };
  seed("wms", "255:0:0", "roads", "DisplayName=Roads\r\nURL=https://maps.example.org/wms\r\nType=WMS\r\n");
  // The keys are in small letters, the colour has a fourth part, and the layer name has a blank
  // and an "&", which have to be encoded in an address.
  seed("tms", "0:0:255:128", "a b&c", "displayname=Tiles\nurl=https://t.example.org/{z}/{x}/{y}.png\ntype=tms");
  // The first lines are parted by a carriage return alone, and no display name is given.
  seed("wmts_no_name", "$0000FF", "", "TYPE=wmts\rURL=https://w.example.org?x=1\r\n\r\n");
  // One value has an "=" in it and the key DisplayName comes twice, so it must be settled which of
  // the two holds.
  seed("odd", "RED", "x", "no equals\n=value\nDisplayName=A=B\nType=WFS\nDisplayName=second\n\n");
  seed("colours", "1:2", "", "URL=u\n");
  // The literal is parted before the "0" because a hex escape would take that digit in. The bytes
  // in front of it are a character that breaks off and one that stands for no character at all.
  seed("noncharacter_layer", "$00)", "255\xef\xbb\xef\xbf\xbf" "0", "r");
  // Two byte order marks in a row before the name: taking away one of them leaves the other.
  seed("byte_order_mark_layer", "$00)", "\xef\xbb\xbf\xef\xbb\xbf-", "");
  auto settings = TVClass_VORE_WebServerSettings::CreateRoot();
  auto* server = settings->VORE_WebServerConfigs()->AddClassToCollection<TVClass_VORE_WebServerConfig>();
  server->SetDisplayName(QStringLiteral("Roads"));
  server->SetURL(QStringLiteral("https://maps.example.org/wms"));
  server->SetComment(QStringLiteral("kept"));
  // The second server has a kind and nothing else, so the list holds an entry without name and
  // address.
  settings->VORE_WebServerConfigs()->AddClassToCollection<TVClass_VORE_WebServerConfig>()->SetServerType(lt_TMS);
  TVardokStream s;
  settings->SaveVardokClassToStream(s);
  // The stored list is the open last part. The colour is given as one decimal number: 65280 is
  // 0x00FF00, pure green.
  seed("server_list", "65280", "", s.Data());
}

// Workbooks as the adapter writes them: typed cells with their formats on two sheets, and
// the methods workbook of the measurement-value catalogue.
void WorkbookSeeds() {
  const QString file = QDir::tempPath() + QStringLiteral("/vardok_seed_workbook.xlsx");
  // Saves the workbook to a file, reads the bytes back and removes the file again. The adapter
  // writes to a name, and the same name serves for each workbook in turn.
  auto seed = [&](const char* name, const TExcelAdapter& book) {
    book.SaveToFile(file);
    QFile f(file);
    // An unreadable file ends the program, as the seed would be empty otherwise.
    if (!f.open(QIODevice::ReadOnly)) std::exit(1);
    const QByteArray bytes = f.readAll();
    Seed("xlsx_workbooks", QString::fromLatin1(name), bytes);
    // The same workbook goes to the reader of methods too, which has to cope with sheets that are
    // not of its kind.
    Seed("method_workbooks", QString::fromLatin1(name), bytes);
    f.close();
    QFile::remove(file);
  };
  TExcelAdapter empty;
  seed("empty", empty);
  TExcelAdapter typed;
  typed.SetActiveWorkSheetCaption(QStringLiteral("Readings"));
  typed.SetCellText(0, 0, QStringLiteral("Time"));
  typed.SetCellText(0, 1, QStringLiteral("Date"));
  typed.SetCellText(0, 2, QStringLiteral("Value"));
  typed.SetCellDateTime(1, 0, 0.5, QStringLiteral("hh:nn"));
  typed.SetCellDateTime(1, 1, 45356.5, QStringLiteral("dd.mm.yyyy hh:nn:ss"));
  typed.SetCellFloat(1, 2, 2.5);
  typed.SetCellInteger(2, 2, 7);
  typed.SetCellText(2, 0, QStringLiteral("text"));
  // Makes the second sheet the current one, and the cell written next goes there. Its row and
  // column leave empty cells before it.
  typed.SetActiveWorksheet(1);
  typed.SetCellText(3, 4, QStringLiteral("second sheet"));
  typed.ApplyBestFit();
  seed("typed", typed);
  // The methods workbook as the catalogue exports it.
  auto catalogue = TVClass_MesValueExtensions::CreateRoot();
  // The two numbers are not next to each other, so the place in the list cannot be taken for the
  // method's number.
  for (const auto& [ident, name] : {std::pair{12, "Sieving"}, std::pair{41, "Titration"}}) {
    auto* method = catalogue->Methods()->AddClassToCollection<TVClass_MesValueMethod>();
    method->SetIdent(ident);
    method->SetName(QString::fromLatin1(name));
    method->SetDIN(QStringLiteral("18123"));
  }
  // Writes the workbook under the file name used above, which is free again because the lambda has
  // removed the file.
  catalogue->Methods()->ExportMethods(file);
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) std::exit(1);
  // Goes to the reader of methods only, as this workbook has the layout that reader expects.
  Seed("method_workbooks", QStringLiteral("methods"), f.readAll());
  f.close();
  QFile::remove(file);
}

// Document-import rule files, with and without their header, and expressions of both
// kinds with file names.
void DocumentImportRuleSeeds() {
  // Three file names with zero bytes between them, each added as a single character because a
  // literal ends at its first zero. One name has a Windows path in front and each has another
  // ending.
  const QByteArray names = QByteArray("C:\\docs\\B12_3.5_7.0.pdf") + '\0' + "b7_1_2.tif" + '\0' + "P7-front.jpg";
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  auto* depth = list->AddClassToCollection<TVClass_DocumentImportRegExStandard>();
  depth->SetName(QStringLiteral("Depths"));
  // The named groups carry the result. From "B12_3.5_7.0" the expression takes B12 as the object,
  // 3.5 as the upper depth and 7.0 as the lower one.
  depth->SetRegEx(QStringLiteral("(?<ObjectName>[A-Z0-9]+)_(?<DepthFrom>[0-9.]+)_(?<DepthTo>[0-9.]+)"));
  auto* suffix = list->AddClassToCollection<TVClass_DocumentImportRegExStandard>();
  suffix->SetName(QStringLiteral("Suffix"));
  // The group names and letters are small here. "p7-front" gives the object p7 and the suffix
  // front.
  suffix->SetRegEx(QStringLiteral("^(?<objectname>[a-z0-9]+)-(?<suffix>.*)$"));
  suffix->SetDIRSType(dirs_standard);
  for (bool header : {true, false}) {
    // The field says that the header is left out, hence the negation. The list is the same in both
    // rounds.
    list->FWithOutStreamVersion = !header;
    TVardokStream s;
    list->SaveVardokClassToStream(s);
    // Taken no further than the stream's size, since the length that is written below must fit
    // these bytes exactly.
    const QByteArray bytes = s.Data().left(s.Size());
    QByteArray length;
    // The length in two bytes, low byte first. It tells the target where the file ends and the
    // names begin, and it holds up to 65535 bytes.
    length.append(char(bytes.size() & 0xFF)).append(char((bytes.size() >> 8) & 0xFF));
    Seed("document_import_rules", header ? QStringLiteral("file") : QStringLiteral("noheader"),
         QByteArray(1, char(1)) + length + bytes + names);
  }
  // The first byte tells what follows: 0 and 2 an expression of one of the two kinds, with a zero
  // byte behind it, and 1 the rule file with its length.
  Seed("document_import_rules", QStringLiteral("depth"), QByteArray(1, char(0)) + depth->RegEx().toUtf8() + '\0' + names);
  Seed("document_import_rules", QStringLiteral("suffix"), QByteArray(1, char(2)) + suffix->RegEx().toUtf8() + '\0' + names);
}

// Import sources: delimited text as the table model writes it, in Windows-1252 and in UTF-8
// with its mark and other line ends, and a small dBASE III file with a code page mark.
QByteArray DBaseSeed() {
  // A column of the file: its name, its type letter, its width and its decimals.
  struct TField {
    const char* Name;
    char Type;
    quint8 Len, Dec;
  };
  // The widths 12, 8 and 8 are used again in the record size below. A change here has to be made
  // there as well.
  const TField fields[] = {{"WELL", 'C', 12, 0}, {"LEVEL", 'N', 8, 2}, {"SMPDATE", 'D', 8, 0}};
  // The byte FC is the umlaut in Windows-1252. The number is already set to the right of its eight
  // characters, the second row has no level, and dates are eight digits without signs between
  // them.
  const char* rows[][3] = {{"M\xFChle", "   12.25", "20240305"}, {"B 2", "", "20231231"}};
  QByteArray head(32, '\0');
  // The version byte of a dBASE III file without memo fields.
  head[0] = 0x03;
  // The date of the last change: the year counted from 1900, so 124 is 2024, then month and day.
  // It is fixed, so the file is the same on each run.
  head[1] = char(124);
  head[2] = 1;
  head[3] = 1;
  // The lowest byte of the number of records. It has to be the number of rows above, two.
  head[4] = 2;
  // The header is 32 bytes, three field descriptions of 32 bytes and the byte that ends them, 129
  // in all. A record is its mark and the three widths, 1 + 12 + 8 + 8 = 29.
  const int headerSize = 32 + 32 * 3 + 1, recordSize = 1 + 12 + 8 + 8;
  head[8] = char(headerSize & 0xFF);
  head[9] = char(headerSize >> 8);
  head[10] = char(recordSize);
  head[29] = 0x57;  // Windows-1252
  QByteArray out = head;
  for (const TField& f : fields) {
    QByteArray d(32, '\0');
    // Puts the name over as many zero bytes as it is long, so the description keeps its 32 bytes
    // and the name is filled up with zeros.
    d.replace(0, int(qstrlen(f.Name)), f.Name);
    // Type, width and decimals stand at their fixed places 11, 16 and 17; the bytes between them
    // stay zero.
    d[11] = f.Type;
    d[16] = char(f.Len);
    d[17] = char(f.Dec);
    out += d;
  }
  // Ends the field descriptions. This is the one byte more in the header size.
  out += '\r';
  for (const auto& r : rows) {
    // A blank in front of a record means that it is in use; a deleted one would have a star.
    out += ' ';
    // Each value takes exactly its field's width: shorter ones are filled with blanks and longer
    // ones are cut, as a record has no signs between its fields.
    for (int c = 0; c < 3; ++c) out += QByteArray(r[c]).leftJustified(fields[c].Len, ' ', true);
  }
  // The end mark of the file. With it the file has 129 + 2 * 29 + 1 = 188 bytes.
  out += '\x1A';
  return out;
}

// Writes one small table of wells in the forms in which users bring their data: as delimited text
// in several encodings and line ends, as a dBASE file and as a worksheet. The first byte holds the
// options of the reader as bits.
void ImportSourceSeeds() {
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddTextFieldDef(QStringLiteral("WELL"), 20, QStringLiteral("Well"));
  table->FieldDefs()->AddTextFieldDef(QStringLiteral("LEVEL"), 20, QStringLiteral("Level"));
  table->FieldDefs()->AddTextFieldDef(QStringLiteral("SMPDATE"), 20, QStringLiteral("Date"));
  // The values test the writer too: an umlaut, a "less than" number with a comma, and a name with
  // the delimiter, a blank and quotes in it, which has to be quoted.
  const QString values[][3] = {{QString::fromUtf8("Mühle"), QStringLiteral("<0,5"), QStringLiteral("05.03.2024")},
                               {QStringLiteral("B;2 \"x\""), QStringLiteral("n.t."), QStringLiteral("31.12.2023")}};
  for (const auto& row : values) {
    TVClass_Record* r = table->AppendRecord();
    for (int c = 0; c < 3; ++c) r->SetValue(c, row[c]);
  }
  QStringList lines;
  // The table writes its own text, with the short names of the fields as the first line and ";"
  // between the values.
  table->CreateASCII(lines, u';', meh_Shortname, QString());
  const QString text = lines.join(QStringLiteral("\r\n"));
  // The bit 0x08 goes with a heading line. The umlaut is the same byte in Latin-1 as in
  // Windows-1252, so toLatin1 gives the text of both here.
  Seed("import_sources", QStringLiteral("csv_1252"), QByteArray(1, char(0x08)) + text.toLatin1());
  Seed("import_sources", QStringLiteral("csv_utf8_bom_lf"),
       QByteArray(1, char(0x08)) + "\xEF\xBB\xBF" + lines.join(u'\n').toUtf8());
  // The same lines without the bit for the heading, so the first line counts as data. The only
  // line end is the carriage return.
  Seed("import_sources", QStringLiteral("csv_cr_noheader"), QByteArray(1, char(0x00)) + lines.join(u'\r').toLatin1());
  // Quoted fields over lines, a stray quote and rows longer than the header.
  Seed("import_sources", QStringLiteral("csv_quotes_batches"),
       QByteArray(1, char(0x08)) + "WELL;LEVEL\r\n\"A\r\nB\";1\r\n\"open;2\r\nC;3;x\r\n\r\nD;\"4\"\"\"\r\n");
  // A blank delimiter: runs of blanks, within quotes too, across the parts the text is read in.
  Seed("import_sources", QStringLiteral("blanks_utf8"),
       QByteArray(1, char(0x98)) + "WELL   LEVEL\n\"M\xC3\xBChle  a\"     1  \n   \n  B    2,5\r\n");
  // UTF-8 with a byte order mark inside a heading, where a part of the text begins (21 bytes
  // are read in parts of one byte, then two, four and eight while the heading is undecided).
  Seed("import_sources", QStringLiteral("csv_inner_mark"),
       QByteArray(1, char(0x18)) + "AB;CDEF\xEF\xBB\xBF" "G\r\n1;2345\r\n");
  // A spreadsheet program's CSV in Windows-1252 and the same read as the UTF-8 it is not;
  // UTF-16 by its mark; an undefined byte of Windows-1252.
  Seed("import_sources", QStringLiteral("csv_1252_default"), QByteArray(1, char(0x08)) + "NAME;UNIT\r\nM\xFChle;\xB0" "C \xB5S\r\n");
  // The bit 0x10 names UTF-8, which these bytes are not: FC never occurs in UTF-8.
  Seed("import_sources", QStringLiteral("csv_1252_as_utf8"), QByteArray(1, char(0x18)) + "NAME;UNIT\r\nM\xFChle;\xB0" "C\r\n");
  Seed("import_sources", QStringLiteral("csv_utf16_mark"),
       QByteArray(1, char(0x08)) + [] {
         // UTF-16 with its mark in front, low byte first. The literal is in pieces because the "A"
         // would be taken into the hex escape before it and the "1" into the octal one.
         static const char text[] = "\xFF\xFE" "A\0;\0B\0\r\0\n\0" "1\0;\0\xFC\0";
         // The size of the array counts the zero byte that the compiler puts behind a literal; it
         // is taken off, while the zero bytes inside stay.
         return QByteArray(text, sizeof text - 1);
       }());
  Seed("import_sources", QStringLiteral("csv_unread_1252"), QByteArray(1, char(0x08)) + "A;B\n1;a\x81z\n2;\x8D\n");
  // UTF-8 with one stray byte: UTF-8 with a fault whatever code page is named.
  Seed("import_sources", QStringLiteral("csv_utf8_stray_byte"),
       QByteArray(1, char(0x08)) + "NOTE;N\r\nNotiz \xC3\xBC \xC2\xB5;1\r\nx\xC3;2\r\n");
  Seed("import_sources", QStringLiteral("dbf"), QByteArray(1, char(0x01)) + DBaseSeed());
  // A worksheet with a heading row: a date cell, a time cell, a date as text, numbers with
  // and without a format, and a column without a heading.
  TExcelAdapter book;
  // The headings are the field names of the table above, so the worksheet and the texts can be
  // read with the same links.
  for (int c = 0; c < 3; ++c) book.SetCellText(0, c, table->FieldDefs()->FieldDef(c)->Field_Name());
  book.SetCellText(1, 0, values[0][0]);
  // The value is 0.0046 and its format has two decimals, so the cell shows 0.00. The import has to
  // choose between the number stored and the number shown.
  book.SetCellFloat(1, 1, 0.0046);
  book.SetCellNumberFormat(1, 1, QStringLiteral("0.00"));
  book.SetCellDateTime(1, 2, 45356, QStringLiteral("dd.mm.yyyy"));
  // A time in a fourth column, while the loop above has written headings for three.
  book.SetCellDateTime(1, 3, 0.5, QStringLiteral("hh:nn"));
  book.SetCellText(2, 0, values[1][0]);
  book.SetCellInteger(2, 1, 7);
  // A date as text, with one digit for day and month and two for the year, below a true date cell
  // in the same column.
  book.SetCellText(2, 2, QStringLiteral("5.3.21"));
  const QString file = QDir::tempPath() + QStringLiteral("/vardok_seed_import_sheet.xlsx");
  book.SaveToFile(file);
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) std::exit(1);
  Seed("import_sources", QStringLiteral("xlsx_header"), QByteArray(1, char(0x48)) + f.readAll());
  f.close();
  QFile::remove(file);
}

// Publication jobs as written: an empty one, one with parameters and SQL steps for two
// database kinds, and one with an icon and a close step of another class.
void PublicationJobSeeds() {
  // Stores a job as it is at this moment. The same job is written again later with more in it, so
  // the order of the calls decides what each seed holds.
  auto write = [](const QString& AName, TVClass_Publication& AJob) {
    TVardokStream s;
    AJob.SaveVardokClassToStream(s);
    Seed("publication_jobs", AName, s.Data().left(s.Size()));
  };
  auto empty = TVClass_Publication::CreateRoot();
  write(QStringLiteral("empty"), *empty);
  auto job = TVClass_Publication::CreateRoot();
  job->VOMNameLocalizeStrings()->SetupNew(QStringLiteral("Wells"));
  job->Config()->SetDatabaseConditions(QStringLiteral("Username=ADMIN"));
  TVClass_SQLParams* params = job->SQLParamsDef()->SQLParams();
  // The default has an apostrophe and will stand in an SQL text, where it has to be doubled.
  params->AddParam(SQLParamType_String, QStringLiteral("NAME"))->SetDefaultValue(QStringLiteral("O'Brien"));
  params->AddParam(SQLParamType_Date, QStringLiteral("D"))->SetDefaultValue(QStringLiteral("05.03.2024"));
  // The third parameter is of the kind that is put into the statement itself, here as a column
  // name. The list of values below gives the names it may take.
  TVClass_SQLParam* column = params->AddParam(SQLParamType_Replace, QStringLiteral("COL"));
  column->EnumerationValues()->AddValue(QStringLiteral("NAME"), QStringLiteral("Name"));
  auto* step = job->Elements()->AddClassToCollection<TVClass_PublicationElementSQLExecute>();
  step->SetName(QStringLiteral("Read $LOCID$"));
  step->SetSelectData(true);
  step->GetSQLExecute()->TableNames()->AddTable(QStringLiteral("LOC_X"));
  // A placeholder is the kind and the name written together: "%STRINGPARAM" and NAME, "%DATEPARAM"
  // and D, "%REPLACEPARAM" and COL. The first command is for no particular product, the second for
  // one only.
  step->GetSQLExecute()->SQLCommands()->AddCommand(
      ProviderType_Unknown, QStringLiteral("SELECT %REPLACEPARAMCOL FROM LOC_X WHERE NAME = %STRINGPARAMNAME AND D = %DATEPARAMD"));
  step->GetSQLExecute()->SQLCommands()->AddCommand(ProviderType_Oracle, QStringLiteral("SELECT 1 FROM DUAL"));
  step->GetSQLExecute()->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_Numeric, QStringLiteral("N"));
  write(QStringLiteral("sql_steps"), *job);
  // Adds a second step to the job that has just been written, this one switched off.
  job->Elements()->AddClassToCollection<TVClass_PublicationElementSQLExecute>()->SetActive(false);
  // The icon is the eight-byte signature of a PNG with no image behind it. The length is given
  // with it.
  job->MethodIconDataNeeded()->SetData(QByteArray("\x89PNG\r\n\x1a\n", 8));
  write(QStringLiteral("inactive_and_icon"), *job);
}

// OpenDocument templates as packages: inputs in body and styles, a macro, a text and an
// image placeholder, and a package whose entry leaves its folder.
void ODTTemplateSeeds() {
  QTemporaryDir dir;
  // Without the folder nothing below can be written, so the program ends here.
  if (!dir.isValid()) std::exit(1);
  // Builds a template the way an office program stores one: the parts are written into a folder,
  // the folder is packed, and the package's bytes become the seed.
  auto package = [&](const char* name, const QString& AContent, const QString& AStyles) {
    const QString folder = dir.filePath(QString::fromLatin1(name)) + u'/';
    QDir().mkpath(folder + QStringLiteral("Pictures"));
    // The file is closed when this lambda returns, so its content is complete on the disk before
    // the folder is packed.
    auto write = [&](const QString& AFile, const QByteArray& ABytes) {
      QFile f(folder + AFile);
      if (!f.open(QIODevice::WriteOnly)) std::exit(1);
      f.write(ABytes);
    };
    // An OpenDocument package states its type in this entry.
    write(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    write(QStringLiteral("content.xml"), AContent.toUtf8());
    write(QStringLiteral("styles.xml"), AStyles.toUtf8());
    write(QStringLiteral("Pictures/p.png"), "png");
    const QString file = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".odt"));
    // The program's own function packs the folder, into a file beside it and not within it.
    ZipOpenDocumentFolder(folder, file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) std::exit(1);
    Seed("odt_templates", QString::fromLatin1(name), f.readAll());
  };
  package("inputs",
          QStringLiteral("<office:document-content><office:automatic-styles><style:style style:name=\"P1\"/>"
                         "</office:automatic-styles><text:p>NumParam?Depth| DateParam?Day| TextParam?Who|"
                         "#Vardok:getmakro?$%GenerateGUID$# #Vardok:getmakro?$X$#</text:p></office:document-content>"),
          QStringLiteral("<office:document-styles>TextParam?Who|</office:document-styles>"));
  package("layouts",
          QStringLiteral("<text:p>#Vardok:gettext?LAYOUT=a.VLO&amp;ElementName=T#</text:p><text:p>"
                         "#Vardok:getimage?LAYOUT=a.VLO#<draw:image xlink:href=\"Pictures/p.png\" xlink:type=\"simple\"/>"
                         "</text:p>"),
          QString());
  // The two letters with which a zip file starts and then eight zero bytes, so the signature is
  // right at first sight and no entry follows.
  QByteArray escaping = "PK";
  escaping += QByteArray(8, '\0');
  Seed("odt_templates", QStringLiteral("not_a_package"), escaping);
}

// Templates of the XML export: a configuration with one template using a table node, a
// macro attribute and a code list, and the same template as a single file.
void XMLTemplateSeeds() {
  auto config = TVClass_XML_TemplateConfig::CreateRoot();
  // The template belongs to the configuration. It is filled through the pointer, so the
  // configuration stored below has all of it.
  auto* d = config->XML_Documents()->AddClassToCollection<TVClass_XML_Document>();
  d->SetDisplayName(QStringLiteral("Boreholes"));
  d->RootNode()->SetTagName(QStringLiteral("Borehole"));
  auto* a = d->RootNode()->XML_Attributes()->AddClassToCollection<TVClass_XML_Attribute>();
  a->SetName(QStringLiteral("name"));
  // The type says which of the item's parts counts, and the part that goes with it is filled in
  // the next line. The other items below follow the same pattern.
  a->TransformItem()->SetTransformType(Transform_Macro);
  a->TransformItem()->XML_TransformItem_Macro()->SetMacroText(QStringLiteral("$LONGNAME$"));
  auto* layers = d->RootNode()->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
  layers->SetTagName(QStringLiteral("Layer"));
  // The node stands for a table, so it is written once per record, with the nodes below it taken
  // from that record.
  layers->XML_TransformItem()->SetTransformType(Transform_Table);
  layers->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(QStringLiteral("BORLAYER"));
  auto* code = layers->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
  code->SetTagName(QStringLiteral("Rock"));
  code->XML_TransformItem()->SetTransformType(Transform_Simple);
  code->XML_TransformItem()->XML_TransformItem_Simple()->SetMacroText(QStringLiteral("$PETRO$"));
  // A code list of one entry: the code S is written out as Sand.
  code->XML_TransformItem()->XML_TransformItem_Simple()->InternalTransformNodes()->AddTransformNode(
      QStringLiteral("S"), QStringLiteral("Sand"));
  auto* wkt = d->RootNode()->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
  wkt->SetTagName(QStringLiteral("Pos"));
  wkt->XML_TransformItem()->SetTransformType(Transform_WKTCoords);
  wkt->XML_TransformItem()->XML_TransformItem_WKTCoords()->SetMacroText(QStringLiteral("POINT (1 2)"));
  // The whole configuration is stored first and the same template alone afterwards, behind the
  // bytes 0 and 1.
  TVardokStream all;
  config->SaveVardokClassToStream(all);
  Seed("xml_templates", QStringLiteral("configuration"), QByteArray(1, '\0') + all.Data().left(all.Size()));
  TVardokStream one;
  d->SaveVardokClassToStream(one);
  Seed("xml_templates", QStringLiteral("template"), QByteArray(1, '\1') + one.Data().left(one.Size()));
}

// WKT texts of the geometry editor: every kind drawn by the editor itself, written in
// each of its formats, and a text with a blank before the bracket and one it cannot read.
void GisEditorWKTSeeds() {
  TEGISViewer viewer(true);
  // A view of 100 by 100 pixels on an extent of 100 by 100 units, so a unit is a pixel and the
  // shapes below lie within the picture.
  viewer.SetSize(100, 100);
  viewer.SetVisibleExtent({0, 0, 100, 100});
  // The editor works on the viewer through a pointer. The viewer is declared first and is
  // therefore destroyed last.
  TGeometryEditor editor(&viewer, lnYes);
  const struct {
    const char* Name;
    TGeometryMode Mode;
    const char* WKT;
  } kinds[] = {{"point", gmPoint, "POINT(10 20)"},
               {"multipoint", gmMultipoint, "MULTIPOINT((10 20),(30 40),(50 10))"},
               {"line", gmLine, "LINESTRING(10 10,40 60,90 20)"},
               {"polygon", gmPolygon, "POLYGON((10 10,90 10,50 80,10 10))"}};
  // Indexed with the value of the format below, so the order has to be that of the enumeration.
  const char* formats[] = {"wkt", "ewkt", "json"};
  for (const auto& kind : kinds) {
    // The mode comes before the geometry is set, as each text is of the kind its mode stands for.
    editor.SetGeometryMode(kind.Mode);
    editor.Setup(QString::fromLatin1(kind.WKT), false);
    for (TGeometryFormat format : {gfWKT, gfEWKT, gfJSON}) {
      // The editor keeps the geometry and changes the way it is written, so one setup serves the
      // three formats.
      editor.GeometryFormat = format;
      Seed("gis_editor_wkt", QString::fromLatin1(kind.Name) + u'_' + QLatin1String(formats[format]),
           editor.GetWKTString().toUtf8());
    }
  }
  Seed("gis_editor_wkt", QStringLiteral("blank_before_bracket"), QByteArray("LINESTRING (1 2,3 4)"));
  // A valid kind of WKT with an arc, which is none of the four kinds the editor draws above.
  Seed("gis_editor_wkt", QStringLiteral("circular"), QByteArray("CIRCULARSTRING(0 0,1 1,2 0)"));
}

// The outside input of requests that names files, ids and addresses, the bodies and
// headers the HTTP server reads, stored password texts, archives unpacked into folders
// and GIS documents that name other files or web addresses.
void RequestInputSeeds() {
  // Object ids: a valid one under the target's secret, the raw form, a forged tag.
  SetWebObjectIDSecret(QByteArrayLiteral("fuzz-object-id-secret-0123456789"));
  // The id as the database has it. The tagged form is made from it with the number 0x1234, which
  // the targets get as the two bytes of key.
  const QString raw = QStringLiteral("KBUN7D0001BOR000");
  const QString tagged = EncodeWebObjectID(raw, 0x1234);
  const QByteArray key("\x34\x12", 2);
  // Behind the number stand three more bytes, an id and a query that holds the id once more, so
  // the same id is read alone and within a request.
  Seed("object_ids", QStringLiteral("tagged"),
       key + QByteArray("\x05\x07\x41", 3) + Z(tagged) + "POOL=Vardok&LAYOUT=Demo&ObjectID1=" + tagged.toUtf8());
  // The parameter name is written in small letters and in capitals, and the id has no tag.
  Seed("object_ids", QStringLiteral("raw_lower_key"),
       key + QByteArray("\x80\x00\x30", 3) + Z(raw) + "objectid1=" + raw.toUtf8() + "&OBJECTID2=" + raw.toUtf8());
  // The last sign of the tag is replaced, so the id has the right length and the wrong tag. The
  // query holds the good id in small letters and with encoded blanks around it.
  Seed("object_ids", QStringLiteral("forged_tag"),
       key + QByteArray("\x81\x10\x46", 3) + Z(tagged.left(tagged.size() - 1) + u'0') + "ObjectID=" +
           tagged.toLower().toUtf8() + "&ObjectIDs=%20" + tagged.toUtf8() + "%20");

  // Names that map to files of the web root and of a pool.
  for (const char* name : {"index", "Info", "css/site.css", "../webroot.html", "css/../../webroot", "..\\webroot.html",
                           "%2e%2e/webroot.html", "/etc/passwd"})
    Seed("web_files", QStringLiteral("web_") + QString::number(Written), QByteArray(1, '\0') + name);
  // Names in the pool folder, behind byte 1: the same layout in two spellings, one in a
  // sub-folder, links and a name with a control character. The file names use the running count,
  // since these texts cannot be file names themselves.
  for (const char* name : {"Demo", "demo", "sub/Inner", "Linked", "out/Secret", "../outside/Secret", "Demo\x01"})
    Seed("web_files", QStringLiteral("pool_") + QString::number(Written), QByteArray(1, '\1') + name);
  // Names of layout collections, behind byte 3; the last one uses backslashes to leave the folder.
  for (const char* name : {"Lists", "Linked", "..\\outside\\Secret"})
    Seed("web_files", QStringLiteral("list_") + QString::number(Written), QByteArray(1, '\3') + name);

  // Names a portal request gives its layout and collection: the restricted ones' own in
  // other cases, their pool files', links to them, open ones, for each request type.
  for (char type = 0; type < 5; ++type) {
    // The layout's name is zero-ended and the collection is left empty. With the twelve collection
    // names below this makes 31 seeds per request type and 155 for the five types.
    for (const char* name : {"Internal", "internal", "INTERNAL", "InternalLog", "internallog", "InternalRep", "internalrep",
                             "InternalReport", "Report", "Linked", "Public", "Loose", "sub/Inner", "HardRep", "hardrep",
                             "Sneaky", "OpenWells", "Wells", ""})
      Seed("portal_restrictions", QStringLiteral("layout_") + QString::number(Written), QByteArray(1, type) + Z(QLatin1String(name)));
    // Here the layout is empty and the name stands in the place of the collection.
    for (const char* name : {"Wells", "wells", "WELLS", "Linked", "Loose", "loose", "HardWells", "hardwells", "Sneaky",
                             "sneaky", "OpenWells", "openwells"})
      Seed("portal_restrictions", QStringLiteral("list_") + QString::number(Written),
           QByteArray(1, type) + Z(QString()) + QByteArray(name));
  }
  // Names of a page's image in the pool's temporary folder.
  for (char mode = 0; mode < 4; ++mode)
    for (const char* name : {"VARDOK_1.png", "..", ".", "../secret.txt", "a/b", "..\\secret.txt", "VARDOK_1.png/", " "})
      Seed("portal_files", QStringLiteral("file_") + QString::number(Written), QByteArray(1, mode) + name);
  // Pairs of requests for the key of kept answers: bytes of one argument that read as two,
  // "=" in a name, an empty value and none, a header sent or not, one request twice.
  const auto request = [](char AFlags, const QList<QPair<QByteArray, std::optional<QByteArray>>>& AArguments,
                          const QByteArray& AAuthorization = QByteArray(), const QByteArray& AEncoding = QByteArray()) {
    // The flags, the number of arguments, then method and path with their zero bytes, seven bytes
    // together. Two such requests are written one behind the other, so each has to say itself
    // where it ends.
    QByteArray b = QByteArray(1, AFlags) + QByteArray(1, char(AArguments.size())) + QByteArray("GET\0/p\0", 7);
    // A byte before each argument tells if it has a value. Without it "a" and "a=" would look the
    // same, as both have an empty text behind the name.
    for (const auto& [name, value] : AArguments)
      b += QByteArray(1, value ? '\1' : '\0') + name + '\0' + value.value_or(QByteArray()) + '\0';
    return b + AAuthorization + '\0' + AEncoding + '\0';
  };
  // The first request has one argument whose value looks like the end of it and a second argument.
  // The other request really has two. Their keys must differ, or one would get the answer kept for
  // the other.
  Seed("ready_answer_keys", QStringLiteral("argument_end"),
       request(0, {{"a", QByteArray("x\x01" "b=y")}}) + request(0, {{"a", QByteArray("x")}, {"b", QByteArray("y")}}));
  // A name with "=" in it against a name and a value: written as "a=b" both look alike.
  Seed("ready_answer_keys", QStringLiteral("equals_in_name"), request(0, {{"a=b", std::nullopt}}) + request(0, {{"a", QByteArray("b")}}));
  Seed("ready_answer_keys", QStringLiteral("empty_value"), request(0, {{"a", QByteArray()}}) + request(0, {{"a", std::nullopt}}));
  // The same text is sent in two different headers, and the flags say which of them counts.
  Seed("ready_answer_keys", QStringLiteral("headers"), request(1, {}, "Bearer x") + request(2, {}, QByteArray(), "Bearer x"));
  // Twice the same request with both headers, the one case here in which the keys have to be
  // equal.
  Seed("ready_answer_keys", QStringLiteral("same"),
       request(3, {{"LAYOUT", QByteArray("Demo")}}, "Bearer t", "gzip") + request(3, {{"LAYOUT", QByteArray("Demo")}}, "Bearer t", "gzip"));

  // Addresses: the bytes of an address, a listed host, the address a fetch is asked for.
  const auto address = [](const QString& AName, QByteArray ABytes, const char* AListed, const char* AURL) {
    // An address takes 16 bytes whatever its kind, and the short ones are filled with zeros, so
    // the listed host behind it begins at a fixed place.
    ABytes.resize(16, '\0');
    Seed("web_addresses", AName, ABytes + Z(QString::fromLatin1(AListed)) + AURL);
  };
  address(QStringLiteral("loopback"), QByteArray("\x7f\x00\x00\x01", 4), "tiles.example.org",
          "http://127.0.0.1:1/wms?x=1");
  // A short address wrapped in the long form. It has to be judged by the address inside.
  address(QStringLiteral("mapped"), QByteArray("\xc0\xa8\x01\x01", 4), "tiles.example.org", "http://[::ffff:192.168.1.1]:1/");
  address(QStringLiteral("decimal"), QByteArray("\x0a\x00\x00\x01", 4), "tiles.example.org", "http://2130706433/");
  // In a URL the user's part ends at the last "@" before the path, so the host is what stands
  // behind it and not the listed one in front.
  address(QStringLiteral("public"), QByteArray("\x08\x08\x08\x08", 4), "8.8.8.8", "https://user@8.8.8.8@127.0.0.1/");
  // The address in brackets has an interface name behind it, parted by an encoded percent sign.
  address(QStringLiteral("v6"), QByteArray("\xfe\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01", 16),
          "[::1]", "http://[fe80::1%25eth0]:1/");
  // The host is the listed one, but the scheme is not one of the web.
  address(QStringLiteral("scheme"), QByteArray("\x64\x40\x00\x01", 4), "tiles.example.org",
          "file://tiles.example.org/etc/passwd");

  // Linked documents: stored names through the aliases, links and "..".
  for (const char* name : {"$DOCS$/a.pdf", "$docs$\\sub\\b.pdf", "$MORE$/c.pdf", "$%DBROOT$/Secret.sqlite", "$DOCS$/db/Secret.sqlite",
                           "$DOCS$/out.pdf", "$DOCS$/db.pdf", "$MORE$/db.pdf", "$DOCS$/outdir/secret.txt",
                           "$MORE$/dbdir/Secret.sqlite-journal", "$DOCS$/../outside/secret.txt", "$DOCS$/sub/../../more/c.pdf",
                           "$MORE$$DOCS$/a.pdf", "a.pdf"})
    for (const char mode : {'\0', '\1', '\3'})
      Seed("linked_documents", QStringLiteral("link_") + QString::number(Written), QByteArray(1, mode) + name);

  // Archives: plain entries, folders, names that leave the folder, a bomb of repeated bytes.
  Seed("zip_archives", QStringLiteral("plain"),
       QByteArray(1, '\0') + ZipArchiveOf({{QStringLiteral("a.txt"), "alpha"}, {QStringLiteral("sub/"), ""},
                                           {QStringLiteral("sub/b.txt"), "beta"}}));
  // The mode byte 1 asks for the files without their folders, so the one entry three levels deep
  // comes out as "z.txt".
  Seed("zip_archives", QStringLiteral("flat"), QByteArray(1, '\1') + ZipArchiveOf({{QStringLiteral("x/y/z.txt"), "z"}}));
  // Four ways to name a place outside the folder: by "..", by a leading slash, by backslashes and
  // by a drive letter. Each has to be refused on each system, even where the sign has no meaning.
  Seed("zip_archives", QStringLiteral("escapes"),
       QByteArray(1, '\0') + ZipArchiveOf({{QStringLiteral("../evil.txt"), "e"}, {QStringLiteral("/tmp/evil"), "e"},
                                           {QStringLiteral("a\\..\\..\\evil"), "e"}, {QStringLiteral("C:evil"), "e"}}));
  // Four megabytes of zeros that shrink to a few kilobytes. The limit on unpacked data has to work
  // on what comes out and not on the size of the archive.
  Seed("zip_archives", QStringLiteral("bomb"), QByteArray(1, '\0') + ZipArchiveOf({{QStringLiteral("zeros"), QByteArray(4 << 20, '\0')}}));
  // Byte 2 reads the first entry into memory instead of writing files.
  Seed("zip_archives", QStringLiteral("first"), QByteArray(1, '\2') + ZipArchiveOf({{QStringLiteral("one"), QByteArray(5000, 'x')}}));

  // Requests to the HTTP server: parts of a built one, or raw bytes.
  Seed("http_bridge", QStringLiteral("plain"), QByteArray(1, '\0') + Z(QStringLiteral("value 1")) + Z(QStringLiteral("a=1&b=2")));
  // The header value has blanks around it, and the bytes behind the body serve the parts in which
  // it is sent.
  Seed("http_bridge", QStringLiteral("chunked"), QByteArray(1, '\2') + Z(QStringLiteral(" padded ")) + Z(QStringLiteral("chunked body")) + "\x01\x02");
  Seed("http_bridge", QStringLiteral("too_large"), QByteArray(1, '\6') + Z(QStringLiteral("x")) + Z(QStringLiteral("0123456789")));
  Seed("http_bridge", QStringLiteral("spilled"), QByteArray(1, '\4') + Z(QString()) + Z(QStringLiteral("a")));
  // Byte 1 sends the bytes as they are. Among them are a length beyond 64 bits, a chunk that is
  // shorter than it says, and two lengths that contradict each other. QByteArrayLiteral keeps the
  // full length, so the zero byte in the last request's path does not cut it short.
  for (const QByteArray& raw :
       {QByteArrayLiteral("GET / HTTP/1.1\r\nHost: x\r\n\r\n"),
        QByteArrayLiteral("POST /a HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n"),
        QByteArrayLiteral("POST /a HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n5\r\nabc"),
        QByteArrayLiteral("GET / HTTP/1.1\r\nAuthorization: Negotiate abc\r\nX: \x01\r\n\r\n"),
        QByteArrayLiteral("POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 5\r\n\r\nabcde"),
        QByteArrayLiteral("GET /\0 HTTP/1.0\r\n\r\n")})
    Seed("http_bridge", QStringLiteral("raw_") + QString::number(Written), QByteArray(1, '\1') + Z(QString()) + raw);

  // Request heads: the query fields, the target's bytes, flags, header lines and bytes.
  const auto head = [](quint16 fields, quint16 bytes, quint8 flags, quint8 lines, quint32 headerBytes) {
    // Cuts a number down to its two low bytes, low byte first.
    const auto word = [](quint32 w) { return QByteArray(1, char(w & 0xFF)) + char((w >> 8) & 0xFF); };
    // The header bytes are given halved, so 65000 is written as 32500 and an odd number would lose
    // one. The signs at the end are those from which the target fills names and values; none of
    // them needs encoding in a URL.
    return word(fields) + word(bytes) + char(flags) + char(lines) + word(headerBytes / 2) + "aZ0-._~";
  };
  // The numbers that make a request head large: how many fields the query has, how many bytes they
  // take, and the lines and bytes of the header. In names such as "fields_200_of_100" the product
  // of the two numbers, 20000, is the number of bytes.
  const struct {
    const char* Name;
    quint16 Fields, Bytes;
    quint8 Flags, Lines;
    quint32 HeaderBytes;
  } heads[] = {
      {"short", 2, 20, 0, 1, 20},          {"fields_200_of_100", 200, 20000, 0, 2, 200},
      {"fields_20_of_1570", 20, 31400, 0, 2, 200}, {"fields_60_of_500", 60, 30000, 0, 2, 200},
      {"fields_150_of_150", 150, 22500, 0, 2, 200}, {"fields_40_of_750", 40, 30000, 0, 2, 200},
      {"fields_201", 201, 2000, 0, 0, 0},   {"empty_fields_600", 600, 1200, 1, 0, 0},
      {"path_40k", 0, 40000, 0, 0, 0},      {"field_33k", 1, 33000, 0, 0, 0},
      {"at_the_limits", 200, 16384, 2, 10, 5000}, {"header_31k_1", 1, 10, 0, 1, 31700},
      {"header_31k_5", 1, 10, 0, 5, 31700}, {"header_31k_20", 1, 10, 2, 20, 31700},
      {"header_64k", 1, 10, 0, 3, 65000},
  };
  // The target builds the long request from these few numbers, so the seeds stay small even for
  // heads of many kilobytes.
  for (const auto& h : heads)
    Seed("request_line_limits", QLatin1String(h.Name), head(h.Fields, h.Bytes, h.Flags, h.Lines, h.HeaderBytes));

  // Stored password texts: a hash made here, damaged ones, a made one of few iterations.
  const QString hash = WebPasswordHash(QStringLiteral("secret"));
  // The password and its hash fit together, so this seed takes the way of a login that succeeds.
  Seed("password_hashes", QStringLiteral("hash"), QByteArray(1, '\0') + Z(QStringLiteral("secret")) + hash.toUtf8());
  // The count in the text and the one given to the derivation are both 2, and the salt in the text
  // is the one used there, so the text is valid for its password. The 32 bytes are the length of a
  // SHA-256 value.
  Seed("password_hashes", QStringLiteral("few_iterations"),
       QByteArray(1, '\0') + Z(QStringLiteral("pw")) +
           "$pbkdf2-sha256$2$c2FsdA==$" + QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "pw", "salt", 2, 32).toBase64());
  // Each text breaks one part of the form: no iterations, a count too large for 32 bits, an empty
  // salt, a part too many, and a negative count. They have to be refused before any time is spent
  // on the derivation.
  for (const char* text : {"$pbkdf2-sha256$0$c2FsdA==$AAAA", "$pbkdf2-sha256$99999999999$c2FsdA==$",
                           "$pbkdf2-sha256$1$$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=", "$pbkdf2-sha256$1$a$b$c",
                           "$pbkdf2-sha256$-1$c2FsdA==$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="})
    Seed("password_hashes", QStringLiteral("damaged_") + QString::number(Written), QByteArray(1, '\0') + Z(QStringLiteral("pw")) + text);
  // Here the target makes the hash itself from the password and the salt, and the password has a
  // sign beyond ASCII.
  Seed("password_hashes", QStringLiteral("made"), QByteArray(1, '\6') + Z(QStringLiteral("p\xC3\xA4ss")) + "salt");

  // A body that is no UTF-8, sent without a charset.
  Seed("web_request", QStringLiteral("undecodable_body"),
       QByteArray(1, '\0') + QByteArray("{\"a\":\"f\xFCr\xED\xA0\x80\xC3\"}") + QByteArray(1, '\0') +
           Z(QStringLiteral("application/json")) + "t");
  // Posted form bodies as the web-request target reads its query bytes.
  Seed("web_request", QStringLiteral("form_body"),
       QByteArray(1, '\2') + Z(QStringLiteral("Name=a b&Text=x+y%2Bz&\xC3\xA4=%C3%A4")) +
           Z(QStringLiteral("application/x-www-form-urlencoded")) + "t");

  // GIS documents that name other files and web addresses, and a drawing exchange file.
  Seed("gis_coordinates", QStringLiteral("document_dxf"),
       QByteArray(1, '\1') + "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n10.0\n21\n10.0\n0\nENDSEC\n0\nEOF\n");
  // The document points to places outside itself twice, in the location of its schema and in the
  // link of a geometry. Reading it should need neither.
  Seed("gis_coordinates", QStringLiteral("document_gml_schema"),
       QByteArray(1, '\1') +
           "<?xml version=\"1.0\"?><ogr:FeatureCollection xmlns:ogr=\"http://ogr.maptools.org/\" "
           "xmlns:gml=\"http://www.opengis.net/gml\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://ogr.maptools.org/ /vsicurl/http://127.0.0.1:9/a.xsd\"><gml:featureMember>"
           "<ogr:a><ogr:geometryProperty xlink:href=\"http://127.0.0.1:9/g.gml#p\"/><ogr:n>1</ogr:n></ogr:a>"
           "</gml:featureMember></ogr:FeatureCollection>");
  // The link to another document stands beside a plain point, so there is something to show even
  // when the link is not followed.
  Seed("gis_coordinates", QStringLiteral("document_kml_link"),
       QByteArray(1, '\1') +
           "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><NetworkLink><Link>"
           "<href>http://127.0.0.1:9/a.kml</href></Link></NetworkLink><Placemark><name>p</name><Point>"
           "<coordinates>9,50</coordinates></Point></Placemark></Document></kml>");
  // The coordinate system is given as a link and not by its name, so it would have to be fetched
  // to be known.
  Seed("gis_coordinates", QStringLiteral("document_geojson_crs_link"),
       QByteArray(1, '\1') +
           "{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"link\",\"properties\":{\"href\":"
           "\"http://127.0.0.1:9/crs.prj\",\"type\":\"proj4\"}},\"features\":[{\"type\":\"Feature\",\"properties\":{},"
           "\"geometry\":{\"type\":\"Point\",\"coordinates\":[9,50]}}]}");
  // Nearly the same document once more, this time behind byte 2 as a file with its format given.
  // The second byte 1 is the one GML has in GISCoordinateSeeds.
  Seed("gis_coordinates", QStringLiteral("file_gml_schema"),
       QByteArray(1, '\2') + QByteArray(1, '\1') +
           "<?xml version=\"1.0\"?><ogr:FeatureCollection xmlns:ogr=\"http://ogr.maptools.org/\" "
           "xmlns:gml=\"http://www.opengis.net/gml\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://ogr.maptools.org/ http://127.0.0.1:9/a.xsd\"><gml:featureMember><ogr:a>"
           "<ogr:n>1</ogr:n></ogr:a></gml:featureMember></ogr:FeatureCollection>");
}

// Paths a map document, a generator or an import names for GDAL: local files, archives
// and the network forms it refuses, nested ones among them.
void GdalPathSeeds() {
  Seed("gdal_paths", QStringLiteral("local"), QByteArray("/data/maps/wells.shp"));
  // The path behind the prefix is an absolute one, hence the two slashes in a row.
  Seed("gdal_paths", QStringLiteral("archive"), QByteArray("/vsizip//data/maps/a.zip/x.shp"));
  Seed("gdal_paths", QStringLiteral("curl"), QByteArray("/vsicurl/http://127.0.0.1:8080/a.tif"));
  // The address is given as an encoded parameter of the prefix and not as a path behind it.
  Seed("gdal_paths", QStringLiteral("curl_query"), QByteArray("/vsicurl?url=http%3A%2F%2Fh%2Fa.tif"));
  // An archive inside an archive, with the network form as the innermost part. A check of the
  // beginning of the path alone would not see it.
  Seed("gdal_paths", QStringLiteral("nested"), QByteArray("/vsitar/{/vsizip//vsis3_streaming/b/a.zip}/x.tif"));
  // No path at all but the name of a driver with an address behind it.
  Seed("gdal_paths", QStringLiteral("url"), QByteArray("WFS:https://h/wfs"));
}

// Connection texts of the configured databases: every spelling of a password, quoted and
// braced values holding ";", an unclosed quote, blank and empty items.
void ConnectionTextSeeds() {
  // The plain form that the others vary: items parted by ";", with names as the database library
  // spells them.
  Seed("connection_texts", QStringLiteral("firedac"),
       QByteArray("DriverID=PG;Server=127.0.0.1;Database=wells;User_Name=geo;Password=s3cret"));
  // Each item after the first has another name for a secret, with small and capital letters and
  // blanks mixed, so a search for one spelling does not find them all.
  Seed("connection_texts", QStringLiteral("spellings"),
       QByteArray("DriverID=MSSQL;PWD=a;passwd=b; Pass =c;DBPass=d;ClientSecret=e;AccessKey=f;Token=g"));
  // A quoted value may hold ";" and, doubled, the quote itself. The first value is therefore a;b"c
  // as one piece, and the item ends behind its closing quote.
  Seed("connection_texts", QStringLiteral("quoted"),
       QByteArray("Pwd=\"a;b\"\"c\";Database=x;Password='d'';e' ;Encrypt=yes"));
  // The same rule with braces: "}}" is one brace of the value, and the single one behind the c
  // closes it.
  Seed("connection_texts", QStringLiteral("braced"), QByteArray("Driver={SQL Server};PWD={a;b}}c};Server=s"));
  // The quote is opened and not closed, so it is open whether the server behind it is still part
  // of the secret.
  Seed("connection_texts", QStringLiteral("unclosed"), QByteArray("Database=x;Password=\"a;b;Server=s"));
  Seed("connection_texts", QStringLiteral("blank"), QByteArray(" DriverID = PG ;;Server=h; User_Name=u ;=;PWD"));
  // The items are parted by blanks here, and one value is in single quotes because it has a blank
  // in it.
  Seed("connection_texts", QStringLiteral("keywords"),
       QByteArray("host=127.0.0.1 port=5432 dbname=d user=geo password=a sslpassword='b c'"));
  // The database item holds a whole address with a login inside, and the secret comes a second
  // time among its parameters.
  Seed("connection_texts", QStringLiteral("uri"),
       QByteArray("DriverID=PG;Database=postgresql://geo:a@127.0.0.1/d?user=geo&password=b"));
  // Names in other spellings and another language, mixed with names of users, which are no
  // secrets, and one that only looks like one.
  Seed("connection_texts", QStringLiteral("words"),
       QByteArray("Pass_Word=a;PassPhrase=b;P\xC3\xA4sswort=c;Kennwort=d;UID=geo;User ID=geo;SSL Key=e"));
  // A second connection text sits quoted inside the value of an item, and its secret has the outer
  // delimiter in it.
  Seed("connection_texts", QStringLiteral("quoted_keywords"),
       QByteArray("Database=\"host=h password=a;b\";Server=s;Remark='user=u'"));
  // The brace closes at the very end, so what looks like the item of the server belongs to the
  // value.
  Seed("connection_texts", QStringLiteral("braced_tail"), QByteArray("DriverID=PG;Database=d;PWD={a;Server=x}"));
  Seed("connection_texts", QStringLiteral("blanks_around"),
       QByteArray("host=h dbname=d password = a;Database=\"x pwd =\tb \";Remark=user = u"));
}

// Texts the logs, the request history and the error stack mask: URLs (also one inside a
// value), decoded query lines, ini texts, and query lines written as the error source.
void SecretMaskingSeeds() {
  // The secret stands between two ordinary parameters, which have to stay readable.
  Seed("secret_masking", QStringLiteral("url"), QByteArray(1, '\0') + "/GetImage?LAYOUT=Demo&token=eyJ.a.b&PageNumber=2");
  // The address is the value of another parameter, and one letter of the name is percent-encoded,
  // so the name has to be decoded before it is compared.
  Seed("secret_masking", QStringLiteral("nested_url"), QByteArray(1, '\0') + "/x?next=/y?token=t&a=1&pass%77ord=p");
  // The lines end in three different ways. The "&" in the second belongs to the value, because in
  // decoded lines it parts nothing.
  Seed("secret_masking", QStringLiteral("lines"), QByteArray(1, '\0') + "LAYOUT=Demo\r\npassword=a&b=c\ntoken=t\r");
  // The secret occurs as a key of its own and within the value of another key.
  Seed("secret_masking", QStringLiteral("ini"),
       QByteArray(1, '\0') + "[Params]\r\nServiceQuery=LAYOUT=A&token=eyJ&x=1\r\n[Database]\r\nPassword=s\r\n");
  Seed("secret_masking", QStringLiteral("error_line"),
       QByteArray(1, '\0') + "02.01.2026|2|The layout [A] is missing.|/GetImage?LAYOUT=A&apikey=T");
  // Byte 1 gives the parts of a request one by one, first the path and then the query lines, which
  // are already decoded. The "&" and "=" inside them are part of the values.
  Seed("secret_masking", QStringLiteral("query_lines"),
       QByteArray(1, '\1') + Z(QStringLiteral("/GetPage")) + Z(QStringLiteral("LAYOUT=Demo")) +
           Z(QStringLiteral("token=a&b")) + Z(QStringLiteral("next=/y?pwd=p")) + "Remark=x=y");
  // The same secrets percent-encoded: a URL in a value, an encoded "&", encoded twice, in
  // small letters, and a URL's login as it stands and encoded.
  Seed("secret_masking", QStringLiteral("encoded_url"), QByteArray(1, '\0') + "/GetImage?next=%2Fx%3Ftoken%3Dt%26b%3D2&c=3");
  Seed("secret_masking", QStringLiteral("encoded_and"), QByteArray(1, '\0') + "/GetImage?a=b%26token%3Dt&c=3");
  // "%25" is the percent sign itself, so the address appears after decoding twice and not after
  // the first time.
  Seed("secret_masking", QStringLiteral("encoded_twice"),
       QByteArray(1, '\0') + "/GetImage?next=%252Fx%253Ftoken%253Dt%2526b%253D2");
  Seed("secret_masking", QStringLiteral("encoded_small"), QByteArray(1, '\0') + "/GetImage?a=b%26Password%3dt%26c%3d1");
  // The login stands before the "@" of an address: plain, encoded, and encoded twice with a name
  // alone.
  Seed("secret_masking", QStringLiteral("url_login"),
       QByteArray(1, '\0') + "/x?url=https://geo:pw@h/x&u=https%3A%2F%2Fgeo%3Apw%40h%2Fx&v=https%253A%252F%252Fu%2540h");
  // The lines have been decoded once, and one of them still holds encoded signs.
  Seed("secret_masking", QStringLiteral("query_lines_encoded"),
       QByteArray(1, '\1') + Z(QStringLiteral("/GetPage")) + Z(QStringLiteral("next=/x?token=t&b=2")) +
           Z(QStringLiteral("a=b%26token%3dt")) + "url=https://geo:pw@h/x");
}

// Names of files below a configured data folder, directly and through an alias naming it:
// the service's files, copies in the program's folders in any case, documents, links and a
// second name of the key.
void OwnFileSeeds() {
  // The first part is the mode, which chooses among others between the folder itself and an alias
  // for it, and the second is the name. Since the name is also used for the file, its slashes are
  // replaced by "_", without which Seed would look for folders that do not exist.
  for (const auto& [mode, name] :
       {std::pair{0, "VARDOK.INI"}, std::pair{0, "CONFIG/Vardok.CON"}, std::pair{1, "PLUGIN/Vardok.CON"},
        std::pair{1, "LAYOUTS/sub/UsersAndGroups.set"}, std::pair{3, "update/key.txt"}, std::pair{1, "documents/report.txt"},
        std::pair{1, "documents/lay/sub/UsersAndGroups.set"}, std::pair{0, "documents/key.txt"},
        std::pair{1, "documents/../VORE/LAYOUTS/x.VLO"}, std::pair{1, "documents/PLUGIN/notes.txt"},
        std::pair{2, "documents/con.txt"}})
    Seed("own_files", QString::fromLatin1(name).replace(u'/', u'_'), QByteArray(1, char(mode)) + QByteArray(name));
}

// Documents asked for by number and by name, with and without their object's id.
void DocumentLookupSeeds() {
  // The object's id comes first and may be empty. A document is asked for by its name or by its
  // number, once with blanks around the number and with the id in small letters. The last id is
  // that of a project, where the object's part is filled with X.
  for (const auto& [name, object, document] :
       {std::tuple{"plan", "", "Plan"}, std::tuple{"plan_number", "", "1"}, std::tuple{"photo", "AB12CD0007BH0001", "Photo"},
        std::tuple{"photo_number", "ab12cd0007bh0001", " 3 "}, std::tuple{"bare_number", "", "3"},
        std::tuple{"link", "AB12CD0008BH0002", "Minutes"}, std::tuple{"link_number", "AB12CD0008BH0002", "4"},
        std::tuple{"project", "AB12CDXXXX", "Minutes"}})
    Seed("document_lookup", QLatin1String(name), Z(QLatin1String(object)) + QByteArray(document));
}

// Rasters of the formats a map shows, written by the image writers and as grid texts, and
// a VRT under a raster's name.
void RasterFileSeeds() {
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  // The number is the mode byte that stands for the format, so the bytes are read under the name
  // that fits them.
  for (const auto& [mode, format] : {std::pair{0, "tiff"}, std::pair{1, "png"}, std::pair{2, "jpeg"}}) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, format);
    Seed("raster_files", QString::fromLatin1(format), QByteArray(1, char(mode)) + bytes);
  }
  // Two rows of three values, as the head says, and the fifth is the number that stands for no
  // value, so it must not count towards the range.
  Seed("raster_files", QStringLiteral("ascii_grid"),
       QByteArray(1, '\3') + "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA_value -9999\n1 2 3\n4 -9999 6\n");
  // Behind the size of 3 by 2 come the ranges of x, y and the values. The range 1 to 6 is that of
  // the six numbers below.
  Seed("raster_files", QStringLiteral("surfer_grid"), QByteArray(1, '\4') + "DSAA\n3 2\n0 20\n0 10\n1 6\n1 2 3\n4 5 6\n");
  // The byte 0 announces a TIFF, but the content is an XML text that names another file as its
  // source. Reading by content instead of by the announced format would open that file.
  Seed("raster_files", QStringLiteral("vrt_as_tif"),
       QByteArray(1, '\0') + "<VRTDataset rasterXSize=\"2\" rasterYSize=\"2\"><VRTRasterBand dataType=\"Byte\" band=\"1\">"
                             "<SimpleSource><SourceFilename>/etc/passwd</SourceFilename></SimpleSource></VRTRasterBand></VRTDataset>");
}

// Requests as the fair scheduler classifies them, each with a queue of requests of token
// holders and anonymous clients, cheap ones and drawings.
void FairSchedulerSeeds() {
  // Seven bytes that describe the waiting requests, the same for each seed. The length is given
  // because one of them is zero.
  const QByteArray queue("\x06\x00\x08\x04\x0c\x05\x01", 7);
  // The request to be classified: its method as a byte, its path and its query. The paths are in
  // different spellings, and one has a slash at its end, so both the comparison of names and the
  // parameters that make a request cheap or dear are tried.
  const struct {
    const char* name;
    char method;
    const char* path;
    const char* query;
  } requests[] = {
      {"image", 0, "/GetImage", "LAYOUT=Demo&Resolution=5000"},
      {"page_count", 0, "/GETIMAGE", "pagecountonly=True&Resolution=5000"},
      {"portal_data", 0, "/getportaldata", "LAYOUT=Demo&ObjectID1=x"},
      {"page", 0, "/GetPage", "Resolution=2000"},
      {"report", 1, "/GetPortalReport", "LAYOUTLIST=Wells"},
      {"layer_data", 0, "/api/GetLayerData", "ObjectID=x&Resolution=5000"},
      {"static", 0, "/GetImage/", "PageCountOnly=0"},
      {"post_api", 1, "/api/GetProjects", ""},
      {"document", 0, "/showdocument", "DOCUMENT=Plan&POOL=Vardok&ObjectID1=x"},
  };
  // The queue is always in front, so the seeds differ in the request alone; the path is zero-ended
  // and the query runs to the end.
  for (const auto& r : requests)
    Seed("fair_scheduler", QLatin1String(r.name),
         queue + QByteArray(1, r.method) + Z(QLatin1String(r.path)) + QByteArray(r.query));
}

// Prepares the class registry and the message tables and then writes the groups of seeds one after
// the other. A wrong call returns 2, a seed that cannot be written ends the program with 1 inside
// Seed, and 0 is returned when the last group is through.
int main(int argc, char** argv) {
  // Must exist before Qt is used for more than plain values, for example to find the plugins for
  // image formats.
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  // The argument comes in the system's own encoding. Seed makes the folder if it is missing,
  // together with those of the targets.
  Root = QString::fromLocal8Bit(argv[1]);
  // The registry comes before everything that creates objects by class, id or stream, which nearly
  // every group below does.
  InitVardokClassRegistry();
  // The tables 1 to 3 are registered before the messages are loaded and table 4 after them. Keep
  // this order when a table is added.
  for (int table = 1; table <= 3; ++table) RegisterVardokClassTable(table);
  LoadMessageTables();
  RegisterVardokClassTable(4);
  // Needs the four class tables, since a class that is not registered yet would be left out
  // without a message.
  ClassSeeds();
  // Reads message texts for two of its seeds, so it has to stay behind the loading of the
  // messages.
  TextSeeds();
  SystemAndRequestSeeds();
  TableTextSeeds();
  StoredObjectSeeds();
  DataSequenceImportSeeds();
  MesImportSeeds();
  QuerySeeds();
  ServiceConfigSeeds();
  DocumentSeeds();
  PictureSeeds();
  SignLibrarySeeds();
  UserPaletteSeeds();
  // Creates the dictionary registration, which the groups after it find in place. Moving a group
  // across this line can change what it writes.
  SystemLibrarySeeds();
  PortalSeeds();
  FrameQuerySeeds();
  QuickViewSeeds();
  PortalPageJumpSeeds();
  SelectorContentSeeds();
  LayoutDocumentSeeds();
  UngenerateSeeds();
  SectionLayerSeeds();
  GISCoordinateSeeds();
  SectionSceneSeeds();
  GISStyleSeeds();
  LayerSpecialParamSeeds();
  GISHierarchySeeds();
  MapLegendSeeds();
  MapSearchConditionSeeds();
  MapDocumentSeeds();
  ODTTemplateSeeds();
  WebMapServerSeeds();
  WebCapabilitiesSeeds();
  SRTMArchiveSeeds();
  GisPointTextSeeds();
  CatalogueFileSeeds();
  WorkbookSeeds();
  PublicationJobSeeds();
  DocumentImportRuleSeeds();
  XMLTemplateSeeds();
  ExchangeSettingsSeeds();
  InterpolSrfSeeds();
  ImportSourceSeeds();
  GisEditorWKTSeeds();
  // Numbers many of its files with the count of seeds written so far, so its file names depend on
  // the groups before it.
  RequestInputSeeds();
  GdalPathSeeds();
  ConnectionTextSeeds();
  FairSchedulerSeeds();
  SecretMaskingSeeds();
  OwnFileSeeds();
  DocumentLookupSeeds();
  RasterFileSeeds();
  // The number counts writes. A name used twice under the same target is counted twice and leaves
  // one file.
  std::printf("%d seeds in %s\n", Written, argv[1]);
  return 0;
}

#pragma once
// Class JSON and the JSON export of object trees. The operations are members of
// TV_Vardok (SaveToClassJSONString, LoadFromClassJSONString,
// SaveToJSONExportString, AddSpecialJSONExport); this header has what they share
// with the model classes.
//
// Class JSON, the loadable form: members are named by the class's item
// attributes (TVardokAttribute: ident, names, type name), in ident order:
//   {
//       "VardokService": { "Port": 8090, "Title": "...", "Pools": [ {...} ] },
//       "StmIdf": 7
//   }
// The first member is the object (named by its class XML name after the first
// "_"); "StmIdf" is the format version of classes with a format identifier. It is
// read back through a load shadow and the rebuild, as the binary form is.
//
// The JSON export, the one-way form of the HTTP answers: one member named by the
// class name whose value is an object of the published properties the class
// names in GetJSONExportPropertyNames (vardok_published.h), or an array for
// collections.
//
// Members keep their order (nlohmann's ordered_json); texts are UTF-8, written
// with an indentation of 4. Numbers: integral reals are written without a
// fraction, NaN and infinities as null. Dates are ISO 8601 texts of the local
// time with milliseconds and the UTC offset ("Z" for offset 0).

#include <QString>
#include <QTimeZone>
#include <memory>
#include <nlohmann/json.hpp>

#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_class_info.h"

using TVardokJSON = nlohmann::ordered_json;

// ---- Item attributes ----------------------------------------------------------------

// The property class an attribute's type name names: the exact property class
// names, and the other spellings class attributes use (TV_PropertyBoolean for the
// byte kind of flags, upper-case TV_PropertyINT32, TV_PropertyWORD16, ...). Nil for
// any other name.
TV_PropertyClass PropertyClassOfAttributeType(const QString& ATypeName);
// A new property of the attribute's type; nil for a type name that names none.
std::unique_ptr<TV_Property> GetPropertyInstance(const TVardokAttribute& AAttribute);
// Sets the property from a class JSON value: date-time and time kinds from an ISO
// 8601 text (0 when it does not parse, NaN for null); stream kinds from an array of
// numbers 0 to 255; every other kind from the value's text, converted to the kind
// (a JSON null gives NaN for reals and the empty text otherwise). Raises EVardokError
// for a value the stream kind cannot take, and the variant conversion error for a
// text that is not a number of an integer kind.
void ReadPropertyValue(const TVardokJSON& AValue, TV_Property& AProperty);

// ---- Values -------------------------------------------------------------------------

// A real as a JSON number: integral values up to 2^53 as integers, NaN and
// infinities as null.
TVardokJSON VardokJSONReal(double AValue);
// The document text: indentation 4, UTF-8 characters as they are.
QString VardokJSONText(const TVardokJSON& AValue);
// The text of a JSON value as the readers convert it: a string itself, a number
// as written in JSON, "true"/"false", and the empty text for null, objects and arrays.
QString VardokJSONValueText(const TVardokJSON& AValue);

// A date-time value (days since 1899-12-30) as ISO 8601 text of that local time,
// e.g. "2024-01-31T12:05:00.000+01:00"; empty for a value that is no date. The
// zone is the system's local time unless one is given.
QString DateTimeToISO8601Text(double ADateTime);
QString DateTimeToISO8601Text(double ADateTime, const QTimeZone& AZone);
// An ISO 8601 text as the local date-time it denotes (a text without offset is
// UTC); 0 when it does not parse.
double ISO8601TextToDateTime(const QString& AText);
double ISO8601TextToDateTime(const QString& AText, const QTimeZone& AZone);

#pragma once
// The one HTTP client of the kernel's web layers and downloads. Every hop is checked
// before it is connected: the address must be http or https on a listed host, each of
// the host's resolved addresses must be public unless the list names that address itself
// (loopback, link-local, private, unique-local, unspecified and multicast addresses, also
// inside IPv4-mapped IPv6 ones), redirects are followed by hand (at most 5) and checked the
// same way, the connection goes only to the addresses checked, no proxy is used. Answers
// are capped in size and time (the web timeouts), and GDAL only ever gets the bytes.

#include <QByteArray>
#include <QString>
#include <functional>

// Progress of a download: bytes so far and expected (0 while unknown); false aborts it.
using TGISWebProgress = std::function<bool(qint64 APosition, qint64 AEnd)>;
// Takes a block of the body; false stops the transfer.
using TGISWebSink = std::function<bool(const char* AData, qint64 ASize)>;

// The largest answer kept in memory (tiles, pictures, capabilities) and the largest file
// a download writes.
inline constexpr qint64 kGISWebMaxAnswer = 64LL << 20;
inline constexpr qint64 kGISWebMaxDownload = 1LL << 30;

struct TGISWebAnswer {
  qint32 Status = 0;  // HTTP status of the last hop; 0 when none was reached
  QByteArray ContentType;
  QByteArray Body;
  QString Error;  // empty when a 2xx answer came whole
  bool Ok() const { return Error.isEmpty(); }
  // True when the host did not answer at all (refused, unreachable, timed out): the
  // caller's further requests to it would wait in vain as well.
  bool NoAnswer = false;
};

// GETs the address into memory (at most AMaxBytes); an error status is an error.
TGISWebAnswer GISWebGet(const QString& AURL, qint64 AMaxBytes = kGISWebMaxAnswer);
// GETs the address into the sink (at most AMaxBytes), reporting progress; the body of
// an answer that is no 2xx is not passed on.
TGISWebAnswer GISWebGetInto(const QString& AURL, const TGISWebSink& ASink, qint64 AMaxBytes,
                            const TGISWebProgress& AProgress = {});

// Whether the numeric address (IPv4 or IPv6 text) is inside the machine or its networks
// rather than public; true for text that is no address.
bool GISWebAddressInternal(const QString& AAddress);

// Fetches the address into the file (written whole or not at all); the error text, empty
// on success. An address off the allow-list is refused without a connection.
QString GISWebDownload(const QString& AURL, const QString& AFileName, const TGISWebProgress& AProgress = {});

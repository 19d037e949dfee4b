#pragma once
// Request heads the HTTP server refuses before they reach a request: a request line with
// more query fields or bytes than any request of the service needs, and a head (line and
// header block) larger than its budget. The library keeps the line, the header block and
// an entry for every field, header and cookie in one fixed room per connection, and it
// builds its own answer there too: a head that filled the room left the connection
// unanswered until the header deadline, or closed it without an answer. Every head within
// the limits leaves room for the answer; one beyond them is answered 414 (its line) or 431
// (its header block) at once, on the socket, and the connection is closed.

#include <cstddef>

struct MHD_Connection;

// More query fields than any request of the service sends (portal pages and data requests
// carry a few dozen at most).
inline constexpr unsigned kMaxQueryFields = 200;
// The bytes of a request target ("/path?query"): the most query fields with values of some
// 80 bytes each, far more than portal links and data requests carry.
inline constexpr size_t kMaxRequestTargetBytes = 16 * 1024;
// What one field, header or cookie costs beside its bytes: the library's entry for it.
inline constexpr size_t kHeadEntryBytes = 64;
// A head's cost: the bytes of its target, of its header names and values, and an entry for
// each field, header and cookie. A line at both limits above costs some 29 KiB and leaves
// room for a header block of 7 KiB (a browser's with cookies and a token takes 1 to 4).
inline constexpr size_t kMaxRequestHeadCost = 36 * 1024;
// The room the library is given for each connection: the largest head and, beside it,
// the answer's header and what the library buffers of its body.
inline constexpr size_t kConnectionMemory = 64 * 1024;

// The query fields of a request target ("/path?a=1&b=2"): the "&"-separated parts after its
// first "?", empty ones too ("?&&" has three), as the server keeps an entry for each; none
// without "?". A null target has none.
unsigned QueryFieldCount(const char* ATarget);
// Whether the target stays within kMaxQueryFields and kMaxRequestTargetBytes.
bool RequestTargetAccepted(const char* ATarget);

// The server's callback for the request line, called before the line is parsed: a target
// beyond the limits is answered "414 URI Too Long" on the connection's socket (waiting up
// to a second for room in its buffer), which is then shut, so the library closes the
// connection. Returns the request's first context: RefusedHeadMark() for a refused line,
// else nothing.
void* RefuseOverlongRequestLine(void* cls, const char* uri, MHD_Connection* connection);
// The context a refused head leaves its request: no request state, nothing to free.
void* RefusedHeadMark();
// The cost of the whole head of the connection's request, read when its header block is
// complete: the target of the request and every header, cookie and query field the
// library keeps, each with its entry.
size_t RequestHeadCost(MHD_Connection* connection, const char* url);
// At the first call of a request: a head above kMaxRequestHeadCost is answered "431
// Request Header Fields Too Large" on the socket, which is then shut (true); the caller
// then refuses the request so the library closes the connection.
bool RefuseOversizedHead(MHD_Connection* connection, const char* url);

#pragma once
// Request lines the HTTP server refuses before it parses them: one that carries more query
// fields than any request of the service needs. The library keeps every field of the line
// in a fixed room per connection, an empty field ("&&") as well; a line that fills it left
// the connection unanswered until the header deadline, or closed without an answer. It is answered 414 at once instead.

struct MHD_Connection;

// More query fields than any request of the service sends (portal pages and data requests
// carry a few dozen at most).
inline constexpr unsigned kMaxQueryFields = 200;

// The query fields of a request target ("/path?a=1&b=2"): the "&"-separated parts after its
// first "?", empty ones too ("?&&" has three), as the server keeps an entry for each; none
// without "?". A null target has none.
unsigned QueryFieldCount(const char* ATarget);

// The server's callback for the request line, called before the line is parsed: a target
// with more than kMaxQueryFields fields is answered "414 URI Too Long" on the connection's
// socket (waiting up to a second for room in its buffer), which is then shut, so the
// library closes the connection. Returns nothing.
void* RefuseOverlongRequestLine(void* cls, const char* uri, MHD_Connection* connection);

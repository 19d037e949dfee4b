/*
 * Drives the service's HTTP side from request to answer: the module routes a path to a request
 * type, the request manager runs or replays it against a fake site, and status, headers and body
 * bytes are checked. A shared fixture joins site, manager and module; its helpers build a request
 * from a path, an authorization and query lines, and turn credentials into the token that later
 * calls carry. Tests change the site between calls, for instance its key or page text, and the
 * next answer has to follow. One test puts a real HTTP bridge before the same module and asks it
 * with curl, counting which requests reached the module. The tests without the fixture check the
 * helpers below it: tag replacement, Basic credentials, body decoding and header values.
 */
#include <gtest/gtest.h>

#include "service_messages_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>
#include <zlib.h>

#include "core/vardok_error.h"
#include "service/error_reasons.h"
#include "service/http_bridge.h"
#include "service/page_producers.h"
#include "service/request_manager.h"
#include "service/web_module.h"
#include "service/web_token.h"
#include "service_program_helpers.h"
#include "web_road_fixture.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString, which these macros open when Qt is built with one. Without it a failed comparison would
// not show the string as one readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {
// Inflates in a single call into a buffer of 1 << 20 = 1048576 bytes and cuts it to the bytes
// written, so it serves bodies up to that size. The result of inflate is not passed on: data that
// is not gzip comes back empty or short, and the caller's comparison fails on that.
QByteArray Gunzip(const QByteArray& data) {
  z_stream zs{};
  // 31 is 15 + 16 in zlib's terms: the largest window, and a gzip header required. A body in zlib
  // or raw deflate format would therefore not be taken for gzip.
  inflateInit2(&zs, 31);
  QByteArray out(1 << 20, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  inflate(&zs, Z_FINISH);
  out.resize(qsizetype(zs.total_out));
  inflateEnd(&zs);
  return out;
}

// Joined as UTF-8 before the Base64 step. A reader splits at the first colon, so a password may
// hold colons and a user name may not.
QString Basic(const QString& user, const QString& password) {
  return QStringLiteral("Basic ") + QString::fromLatin1((user + u':' + password).toUtf8().toBase64());
}

// GoogleTest builds a new fixture for each test, so site, manager and caches start fresh. The
// member order matters: members are destroyed in reverse, so the manager goes before the site
// whose address it was given.
class WebRoadTest : public ServiceMessagesTest {
 protected:
  // The manager is given the site by address. A test that replaces the manager has to make this
  // call again on the new one before the next request.
  void SetUp() override { manager->SetWebSite(&site); }

  // Builds a new request and runs the module on the calling thread, without a network. Empty means
  // absent for the authorization, the accepted encodings and the host: the header or host is then
  // not set at all, rather than set to an empty value. The helper changes no fixture member
  // itself, and one test calls it from ten threads at once.
  TVardokWebResponse Call(const QString& path, const QString& authorization = QString(),
                          const QStringList& query = {}, const QString& method = u"GET"_qs) {
    TVardokWebRequest request;
    request.SetMethod(method);
    request.SetPathInfo(path);
    request.SetServerPort(8090);
    // Each entry is one "Name=value" line, already decoded. A value such as "Sand & Co=1#2" goes
    // in as it is, with no percent encoding.
    request.QueryFieldsRef() = query;
    if (!authorization.isEmpty()) request.AddHeader(QStringLiteral("Authorization"), authorization);
    if (!acceptEncoding.isEmpty()) request.AddHeader(QStringLiteral("Accept-Encoding"), acceptEncoding);
    if (!host.isEmpty()) request.SetHost(host);
    TVardokWebResponse response;
    module.HandleRequest(request, response);
    return response;
  }
  // The token is the plain body of the answer. A refused login has an empty body, so the result is
  // then an empty string, and the call that uses it fails with 403.
  QString Login(const QString& user = u"admin"_qs, const QString& password = u"secret"_qs) {
    return Call(QStringLiteral("/Login"), Basic(user, password)).ContentText();
  }

  // What a browser sends.
  QString acceptEncoding = QStringLiteral("gzip, deflate, br");
  QString host;
  FakeSite site;
  std::unique_ptr<TVClass_HTTP_RequestManager> manager = TVClass_HTTP_RequestManager::CreateRoot();
  // The module asks for the manager through this function instead of being handed one, so a test
  // can replace the manager and later requests go to the new one.
  TVardokHTTPModule module{site, [this] { return manager.get(); }};
};

// Index 0 is the token's header and 1 its claims. The caller makes sure that there are three
// segments before asking, since at() requires an index in range. A segment that is not JSON makes
// parse throw, which GoogleTest reports as a failure of the test.
nlohmann::json SegmentJSON(const QString& token, int index) {
  QByteArray bytes;
  EXPECT_TRUE(Base64UrlDecode(token.split(u'.').at(index).toLatin1(), bytes));
  return nlohmann::json::parse(bytes.toStdString());
}
}  // namespace

// The table fixes that action names match whatever their case and with or without "/api", but only
// as the whole path: "/GetImage/" with its trailing slash is looked up as a file. A path that
// climbs out of the root is still routed as a file here; refusing it is left to the request
// manager.
TEST_F(WebRoadTest, RoutingByPathAndAction) {
  struct Case {
    QString method, path;
    TVardokHTTPRequestType type;
  } cases[] = {
      {u"GET"_qs, u"/getimage"_qs, hrt_GetImage},
      {u"GET"_qs, u"/GETIMAGE"_qs, hrt_GetImage},
      {u"GET"_qs, u"/GetPortalData"_qs, hrt_GetPortalData},
      {u"GET"_qs, u"/GetPortalReport"_qs, hrt_GetPortalReport},
      {u"GET"_qs, u"/GetMap"_qs, hrt_GetMap},
      {u"GET"_qs, u"/api/GetMap"_qs, hrt_GetMap},
      {u"POST"_qs, u"/Login"_qs, hrt_Login},
      {u"GET"_qs, u"/"_qs, hrt_GetDefaultPage},
      {u"GET"_qs, u"/GetImage/"_qs, hrt_GetUnknownFile},
      {u"GET"_qs, u"/index.html"_qs, hrt_GetUnknownFile},
      {u"GET"_qs, u"/sub/app.html"_qs, hrt_GetUnknownFile},
      {u"GET"_qs, u"/nosuchfile.html"_qs, hrt_GetUnknownFile},
      {u"GET"_qs, u"/PORTAL"_qs, hrt_WebApp},
      {u"GET"_qs, u"/portal/x.html"_qs, hrt_GetUnknownFile},
      {u"GET"_qs, u"/../secret.txt"_qs, hrt_GetUnknownFile},
      {u"GET"_qs, u"/api/GetProjects"_qs, hrt_GetData},
      {u"GET"_qs, u"/api/NewGeneralData"_qs, hrt_NewData},
      {u"POST"_qs, u"/api/GetMaps"_qs, hrt_GetMaps},
      {u"GET"_qs, u"/api/GetMapThumb"_qs, hrt_GetMapThumb},
      {u"GET"_qs, u"/api/GetAutoMap"_qs, hrt_GetAutoMap},
  };
  for (const Case& c : cases) {
    TVardokWebRequest request;
    request.SetMethod(c.method);
    request.SetPathInfo(c.path);
    // Starts as a type that no row expects, so a route that left it unset would be seen.
    TVardokHTTPRequestType type = hrt_Admin;
    ASSERT_TRUE(module.RouteRequest(request, type));
    EXPECT_EQ(int(type), int(c.type)) << c.method.toStdString() << " " << c.path.toStdString();
  }
  // A GET-only action asked with another method is refused, not passed on.
  TVardokWebRequest post;
  // GetProjects is taken with GET above, so what fails here is the method alone. RouteRequest only
  // says no; HandleRequest turns that into 405 and names the allowed methods in "Allow".
  post.SetMethod(u"POST"_qs);
  post.SetPathInfo(u"/api/GetProjects"_qs);
  TVardokHTTPRequestType type = hrt_Admin;
  EXPECT_FALSE(module.RouteRequest(post, type));
  TVardokWebResponse refused;
  module.HandleRequest(post, refused);
  EXPECT_EQ(refused.StatusCode(), 405);
  EXPECT_EQ(refused.CustomHeader(u"Allow"_qs), u"GET, HEAD"_qs);
}

// An action under "/api" stands for a fixed selection, written into the query during routing. The
// client's "requestdata=ObjectData" is replaced by "Projects" although its name is in another
// case, and the count stays at 2, so the line was not merely added beside the old one.
TEST_F(WebRoadTest, ApiActionsOverrideTheClientsSelection) {
  TVardokWebRequest request;
  request.SetPathInfo(QStringLiteral("/api/GetProjects"));
  request.QueryFieldsRef() = {QStringLiteral("requestdata=ObjectData"), QStringLiteral("POOL=P1")};
  TVardokHTTPRequestType type = hrt_Admin;
  module.RouteRequest(request, type);
  EXPECT_EQ(request.QueryValue(QStringLiteral("RequestData")), QStringLiteral("Projects"));
  EXPECT_EQ(request.QueryFields().size(), 2);

  // With no query from the client the action supplies its lines itself: GetLayerData becomes two
  // of them, in this order.
  TVardokWebRequest layer;
  layer.SetPathInfo(QStringLiteral("/api/GetLayerData"));
  module.RouteRequest(layer, type);
  EXPECT_EQ(layer.QueryFields(),
            QStringList({QStringLiteral("RequestData=ObjectData"), QStringLiteral("LAYER=True")}));
}

// The user name matches whatever its case while the password has to match exactly. The subject
// keeps the name as it was typed, followed by "|" and the rights: "ADMIN|GetData,SetData".
TEST_F(WebRoadTest, LoginIssuesASignedToken) {
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  const TVardokWebResponse ok = Call(QStringLiteral("/Login"), Basic(u"ADMIN"_qs, u"secret"_qs));
  EXPECT_EQ(ok.StatusCode(), 200);
  const QString token = ok.ContentText();
  ASSERT_EQ(token.split(u'.').size(), 3);
  const nlohmann::json header = SegmentJSON(token, 0);
  const nlohmann::json claims = SegmentJSON(token, 1);
  EXPECT_EQ(header["alg"], "HS256");
  EXPECT_EQ(claims["iss"], "VardokWebServer");
  // "exp" lies 86400 seconds, one day, after "iat". The tests that make expired tokens build on
  // this span.
  EXPECT_EQ(claims["exp"].get<qint64>() - claims["iat"].get<qint64>(), 86400);
  EXPECT_GE(claims["iat"].get<qint64>(), before);
  EXPECT_EQ(claims["sub"], "ADMIN|GetData,SetData");
  TWebTokenClaims verified;
  EXPECT_TRUE(VerifyWebToken(token, site.Key, before, verified));

  // Three near misses of "secret": another case, nothing, and a trailing blank. The last one fails
  // only if the password is not trimmed before it is compared.
  for (const QString& password : {u"Secret"_qs, u""_qs, u"secret "_qs}) {
    const TVardokWebResponse bad = Call(QStringLiteral("/Login"), Basic(u"admin"_qs, password));
    EXPECT_EQ(bad.StatusCode(), 401);
    EXPECT_TRUE(bad.Content().isEmpty());
  }
}

TEST_F(WebRoadTest, LoginWithoutCredentialsSendsTheLoginPageCompressed) {
  for (const QString& path : {u"/Login"_qs, u"/"_qs}) {
    const TVardokWebResponse page = Call(path);
    EXPECT_EQ(page.StatusCode(), 200);
    EXPECT_EQ(page.ContentEncoding(), QStringLiteral("gzip"));
    EXPECT_EQ(Gunzip(page.Content()), QByteArray("login http://localhost:8090"));
  }
  // With the page gone the same request becomes a failure of the service: 500, an error page for
  // the client and one entry in the site's errors. That there is exactly one also shows that the
  // two good calls before reported nothing.
  site.LoginPage.clear();
  const TVardokWebResponse none = Call(QStringLiteral("/Login"));
  EXPECT_EQ(none.StatusCode(), 500);
  EXPECT_TRUE(none.ContentText().contains(QStringLiteral("Error page")));
  ASSERT_EQ(site.Errors.size(), 1);
  EXPECT_TRUE(site.Errors[0].startsWith(QStringLiteral("2:There is no login page configured")))
      << site.Errors[0].toStdString();
}

// Each row is tried on the login page and on a page from the web root, which have to decide alike.
// "q=0" refuses a coding, "*" covers the ones not named, so "br, *;q=0" refuses gzip, and "x-gzip"
// counts as gzip. The empty row sends no Accept-Encoding header, because the call helper leaves it
// out.
TEST_F(WebRoadTest, TemplatesAreCompressedOnlyForClientsThatAcceptGzip) {
  struct Case {
    const char* acceptEncoding;
    bool gzip;
  } cases[] = {{"gzip", true},         {"deflate, GZIP;q=0.5", true}, {"*", true},
               {"", false},            {"identity", false},           {"gzip;q=0", false},
               {"br, *;q=0", false},   {"x-gzip", true}};
  for (const Case& c : cases) {
    acceptEncoding = QString::fromLatin1(c.acceptEncoding);
    for (const QString& path : {u"/Login"_qs, u"/index.html"_qs}) {
      const TVardokWebResponse page = Call(path);
      EXPECT_EQ(page.StatusCode(), 200) << c.acceptEncoding;
      EXPECT_EQ(page.ContentEncoding(), c.gzip ? u"gzip"_qs : QString()) << c.acceptEncoding;
      const QByteArray text = c.gzip ? Gunzip(page.Content()) : page.Content();
      // Checks the start of the text too, so a body sent plain under a gzip label, or the reverse,
      // would not pass.
      EXPECT_TRUE(text.startsWith(path == u"/Login" ? "login http://" : "<p>")) << c.acceptEncoding;
    }
  }
}

TEST_F(WebRoadTest, TagReplacementsAreEscapedForHTML) {
  // The host header reaches the page through <#BaseUrl>: the login page, the error page.
  host = QStringLiteral("x\"><script>alert('1')</script>");
  // Asks for plain bodies, so that the bytes can be compared without inflating them.
  acceptEncoding.clear();
  const QByteArray escaped = "http://x&quot;&gt;&lt;script&gt;alert(&#39;1&#39;)&lt;/script&gt;:8090";
  const TVardokWebResponse login = Call(QStringLiteral("/Login"));
  EXPECT_EQ(login.Content(), "login " + escaped);
  // The token is needed to get as far as the error page: without one the answer is 403 with an
  // empty body, which would hold no link to check.
  const TVardokWebResponse error = Call(QStringLiteral("/GetPage"), u"Bearer "_qs + Login());
  EXPECT_TRUE(error.Content().contains("href=\"" + escaped + "/Info\"")) << error.Content().toStdString();
  EXPECT_FALSE(error.Content().contains("<script")) << error.Content().toStdString();
  EXPECT_EQ(HTMLEscaped(QStringLiteral("a&b<c>d\"e'f")), QStringLiteral("a&amp;b&lt;c&gt;d&quot;e&#39;f"));
}

TEST_F(WebRoadTest, PageLinksCarryEachQueryValueWhole) {
  // A value that came from a record through a portal link holds "&", "=" and "#": the
  // links of the page built from the request keep it one value of one parameter.
  acceptEncoding.clear();
  // Three tags that each expand to a link, parted by "|" so that the answer can be split again.
  site.PageText = QStringLiteral("<#FIRSTPAGE>|<#Image>|<#Scale ScaleValue=50>");
  const TVardokWebResponse page =
      Call(QStringLiteral("/GetPage"), u"Bearer "_qs + Login(), {u"POOL=P1"_qs, u"Name=Sand & Co=1#2"_qs});
  ASSERT_EQ(page.StatusCode(), 200) << page.ContentText().toStdString();
  // Within the value the blank becomes %20, "&" %26, "=" %3D and "#" %23; only the "=" after the
  // name stays. The "&" between parameters is a separate matter: it is written "&amp;" because the
  // link stands in HTML.
  const QString value = QStringLiteral("Name=Sand%20%26%20Co%3D1%232");
  const QStringList links = page.ContentText().split(u'|');
  ASSERT_EQ(links.size(), 3) << page.ContentText().toStdString();
  EXPECT_TRUE(links[0].endsWith(u"/getimagetools?POOL=P1&amp;"_qs + value + u"&amp;PageNumber=1"_qs))
      << links[0].toStdString();
  EXPECT_TRUE(links[1].endsWith(u"/getimage?POOL=P1&amp;"_qs + value)) << links[1].toStdString();
  // The tag's ScaleValue=50 arrives as the parameter Scale=50, after the request's own lines and
  // before the page number.
  EXPECT_TRUE(links[2].endsWith(u"/getimagetools?POOL=P1&amp;"_qs + value + u"&amp;Scale=50&amp;PageNumber=1"_qs))
      << links[2].toStdString();
  // Read back, the link's query gives the request's lines again.
  const QString query = links[0].mid(links[0].indexOf(u'?') + 1).replace(u"&amp;"_qs, u"&"_qs);
  EXPECT_EQ(DecodeQueryLines(query.toUtf8()),
            (QStringList{u"POOL=P1"_qs, u"Name=Sand & Co=1#2"_qs, u"PageNumber=1"_qs}));
}

TEST_F(WebRoadTest, TokenCheckRefusesWhatItCannotTrust) {
  const QString good = Login();
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const QString foreignKey = IssueWebToken(u"admin|GetData"_qs, "another key", now);
  // Issued two days back with a life of one day, so it ran out a day ago although its signature is
  // right.
  const QString expired = IssueWebToken(u"admin|GetData"_qs, site.Key, now - 2 * 86400);
  // alg none: the same claims, no signature.
  const QStringList parts = good.split(u'.');
  // The trailing dot leaves an empty third segment, so the token still has three parts and has to
  // be refused for its algorithm or its missing signature, not for its shape.
  const QString algNone =
      QString::fromLatin1(Base64UrlEncode("{\"alg\":\"none\",\"typ\":\"JWT\"}")) + u'.' +
      parts[1] + u'.';
  // Keeps the good token's claims and signature under a header that names another algorithm.
  const QString algHS512 =
      QString::fromLatin1(Base64UrlEncode("{\"alg\":\"HS512\",\"typ\":\"JWT\"}")) + u'.' +
      parts[1] + u'.' + parts[2];
  // Signed with the right key and in date: it fails solely because its rights lack GetData.
  const QString noGetData = IssueWebToken(u"admin|SetData"_qs, site.Key, now);

  // Just the last row gets through. The others fail by scheme (Basic credentials do not serve in
  // place of a token), by a second blank after "Bearer", by key, age, algorithm, a signature cut
  // by two characters, or by a missing right. All of them get the same 403 with no body, so the
  // answer does not tell which check failed.
  struct Case {
    QString authorization;
    int status;
  } cases[] = {
      {QString(), 403},
      {Basic(u"admin"_qs, u"secret"_qs), 403},
      {u"Bearer 'NULL'"_qs, 403},
      {u"Bearer  "_qs + good, 403},
      {u"Bearer "_qs + foreignKey, 403},
      {u"Bearer "_qs + expired, 403},
      {u"Bearer "_qs + algNone, 403},
      {u"Bearer "_qs + algHS512, 403},
      {u"Bearer "_qs + good.left(good.size() - 2), 403},
      {u"Bearer "_qs + noGetData, 403},
      {u"Bearer "_qs + good, 200},
  };
  for (const Case& c : cases) {
    const TVardokWebResponse r = Call(QStringLiteral("/GetData"), c.authorization);
    EXPECT_EQ(r.StatusCode(), c.status) << c.authorization.toStdString();
    if (c.status == 403) {
      EXPECT_TRUE(r.Content().isEmpty());
    }
  }
  // The user in the answer is the part of the subject before the "|".
  EXPECT_EQ(Call(QStringLiteral("/GetData"), u"Bearer "_qs + good).ContentText(),
            QStringLiteral("{\"user\":\"admin\"}"));
  // The HTTP layer's scheme filter: bearer in lower case never reaches the worker.
  EXPECT_FALSE(AuthorizationSchemeAccepted(u"bearer x"_qs));
  EXPECT_FALSE(AuthorizationSchemeAccepted(u"Digest x"_qs));
  EXPECT_TRUE(AuthorizationSchemeAccepted(u"Bearer x"_qs));
  // This filter is looser than the reader of the credentials: "basic" in lower case passes here,
  // while GetBasicAuthCredentials finds nothing under that spelling.
  EXPECT_TRUE(AuthorizationSchemeAccepted(u"basic eA=="_qs));
  EXPECT_TRUE(AuthorizationSchemeAccepted(QString()));
}

// Claims the HTTP threads verified come with the request and stand for a verification
// only while the key they verified with is the one in force (a reloaded configuration
// has another) and the token has not expired since; the rights are checked on them as
// on a token verified here.
TEST_F(WebRoadTest, HandedClaimsHoldOnlyWithTheKeyInForceAndBeforeTheyExpire) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const QByteArray key = site.Key;
  struct Case {
    const char* what;
    QString subject;
    // When the token was issued and when it was verified. In the expired row the issue time is now
    // - lifetime - 10, so "exp" is now - 10. Verified at now - 20 it still had 10 seconds left;
    // when the request is handled it is 10 seconds over.
    qint64 issued, verified;
    QByteArray keyInForce;
    bool header;
    int status;
  } cases[] = {
      {"handed", u"admin|GetData"_qs, now, now, key, true, 200},
      {"handed without the header it came from", u"admin|GetData"_qs, now, now, key, false, 200},
      {"verified with a key since reloaded", u"admin|GetData"_qs, now, now, "reloaded key", true, 403},
      {"expired since it was verified", u"admin|GetData"_qs, now - WebTokenLifetime - 10, now - 20, key, true, 403},
      {"without the right", u"admin|SetData"_qs, now, now, key, true, 403},
  };
  for (const Case& c : cases) {
    const QString token = IssueWebToken(c.subject, key, c.issued);
    TWebTokenClaims claims;
    // Has to succeed in all rows, the refused ones too: they test claims that were good when they
    // were verified, not a bad token.
    ASSERT_TRUE(VerifyWebToken(token, key, c.verified, claims)) << c.what;
    TVardokWebRequest request;
    request.SetPathInfo(QStringLiteral("/GetData"));
    // One row leaves the header out and still gets 200, so the handed claims are enough by
    // themselves.
    if (c.header) request.AddHeader(QStringLiteral("Authorization"), u"Bearer "_qs + token);
    request.SetVerifiedBearer({key, claims});
    // Changed only after the claims were verified, as happens when a reload comes between the two
    // steps.
    site.Key = c.keyInForce;
    TVardokWebResponse response;
    module.HandleRequest(request, response);
    site.Key = key;
    EXPECT_EQ(response.StatusCode(), c.status) << c.what;
    if (c.status == 200) {
      EXPECT_EQ(response.ContentText(), QStringLiteral("{\"user\":\"admin\"}")) << c.what;
    } else {
      EXPECT_TRUE(response.Content().isEmpty()) << c.what;
    }
  }
}

// The open pool needs no token. The restricted one needs a token whose rights name the pool,
// "admin|Secret", sent either in the header or as a "token" query line; a valid token that holds
// only GetData is refused in both places.
TEST_F(WebRoadTest, RestrictedPortalRequestsNeedAPermittingToken) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const QString permitted = IssueWebToken(u"admin|Secret"_qs, site.Key, now);
  const QString other = IssueWebToken(u"admin|GetData"_qs, site.Key, now);
  struct Case {
    QStringList query;
    QString authorization;
    int status;
  } cases[] = {
      {{u"POOL=Open"_qs}, QString(), 200},
      {{u"POOL=Secret"_qs}, QString(), 403},
      {{u"POOL=Secret"_qs}, u"Bearer "_qs + other, 403},
      {{u"POOL=Secret"_qs, u"token="_qs + other}, QString(), 403},
      {{u"POOL=Secret"_qs}, u"Bearer "_qs + permitted, 200},
      {{u"POOL=Secret"_qs, u"token="_qs + permitted}, QString(), 200},
      {{u"POOL=Secret"_qs, u"token='null'"_qs}, QString(), 403},
  };
  for (const Case& c : cases) {
    const TVardokWebResponse r = Call(QStringLiteral("/GetImage"), c.authorization, c.query);
    EXPECT_EQ(r.StatusCode(), c.status) << c.query.join(u'&').toStdString();
    EXPECT_EQ(r.Content(), c.status == 200 ? QByteArray("png") : QByteArray());
  }
}

// Tells two kinds of failure apart by their answers: a missing pool names its cause to the client,
// an unexpected error gives a general text only.
TEST_F(WebRoadTest, DataFailuresAnswerTheJSONErrorBody) {
  const QString bearer = u"Bearer "_qs + Login();
  // A pool that is not there is 404; the source is the query as a client sends it, a
  // value's own "&", "=" and blank encoded.
  const TVardokWebResponse r =
      Call(QStringLiteral("/GetData"), bearer, {u"RequestData=fail"_qs, u"POOL=P1"_qs, u"N=a&b=c d"_qs});
  EXPECT_EQ(r.StatusCode(), 404);
  EXPECT_EQ(r.ContentType(), QStringLiteral("application/json; charset=utf-8"));
  EXPECT_EQ(r.ContentText(),
            QStringLiteral("{\"jSONVardokError\":{\"code\":404,\"errormessage\":\"The requested "
                           "data pool P9 does not exist.\",\"sourcerequest\":\"/GetData?"
                           "RequestData=fail&POOL=P1&N=a%26b%3Dc%20d\"}}"));
  // A missing pool is the client's matter and leaves no entry in the site's errors, unlike the
  // missing login page.
  EXPECT_TRUE(site.Errors.isEmpty());

  // A foreign error is a fault of the service: 500, its detail kept out of the answer.
  const TVardokWebResponse driver =
      Call(QStringLiteral("/GetData"), bearer, {u"RequestData=driver"_qs});
  EXPECT_EQ(driver.StatusCode(), 500);
  EXPECT_FALSE(driver.ContentText().contains(QStringLiteral("VARDOK_SECRET")));
  EXPECT_TRUE(driver.ContentText().contains(QStringLiteral("\"code\":500,\"errormessage\":\"The service failed: an internal error.\"")))
      << driver.ContentText().toStdString();
}

TEST_F(WebRoadTest, StaticFilesStayInTheWebRootAndKeepTheirBytes) {
  const TVardokWebResponse png = Call(QStringLiteral("/logo.PNG"));
  EXPECT_EQ(png.StatusCode(), 200);
  EXPECT_EQ(png.ContentType(), QStringLiteral("image/png"));
  // The length is given because the bytes hold a zero, at which a plain literal would end. The
  // "<#YEAR>" inside them would be replaced if the file went through the tag expansion, so finding
  // it unchanged shows that it did not.
  EXPECT_EQ(png.Content(), QByteArray("\x89PNG<#YEAR>\0\x01", 12));
  EXPECT_TRUE(png.ContentEncoding().isEmpty());

  const TVardokWebResponse zip = Call(QStringLiteral("/data.zip"));
  EXPECT_EQ(zip.ContentType(), QStringLiteral("application/zip"));
  EXPECT_EQ(zip.Content(), QByteArray("PK\x03\x04<#YEAR>", 11));

  const TVardokWebResponse script = Call(QStringLiteral("/sub/lib.js"));
  EXPECT_EQ(script.ContentType(), QStringLiteral("text/javascript"));
  // The script holds "<#" and a later ">" in its own code. Expanded as a tag, that stretch would
  // vanish and break the script.
  EXPECT_EQ(script.Content(), QByteArray("x={begin:/<#/,end:/#>/};"));

  const TVardokWebResponse html = Call(QStringLiteral("/index.html"));
  EXPECT_EQ(html.ContentEncoding(), QStringLiteral("gzip"));
  EXPECT_EQ(html.ContentType(), QStringLiteral("text/html; charset=utf-8"));
  // A page does go through the expansion, so the current year stands in the text, and it is
  // compressed afterwards.
  EXPECT_EQ(Gunzip(html.Content()),
            QStringLiteral("<p>%1|</p>").arg(QDate::currentDate().year()).toUtf8());

  struct Refused {
    QString Path;
    int Status;
  };
  // The first three leave the root in different ways: directly, from within a subdirectory, and
  // with a backslash. The last two stay inside and simply do not exist, with and without an
  // extension.
  for (const Refused& c : {Refused{u"/../secret.txt"_qs, 501}, Refused{u"/sub/../../secret.txt"_qs, 501},
                           Refused{u"/..\\secret.txt"_qs, 501}, Refused{u"/nosuch.png"_qs, 404},
                           Refused{u"/sub/nosuch"_qs, 404}}) {
    TVardokWebRequest request;
    request.SetPathInfo(c.Path);
    TVardokWebResponse response;
    // Calls the manager directly with the type already set, so its own path check is tested and
    // not the module's routing.
    manager->ManageRequest(request, response, hrt_GetUnknownFile);
    EXPECT_EQ(response.StatusCode(), c.Status) << c.Path.toStdString();
    // A missing file answers the error page; a path out of the web root answers nothing.
    EXPECT_EQ(response.Content().contains("<h1>Error page</h1>"), c.Status == 404) << c.Path.toStdString();
  }
  // A page is found by its name without ".html", whatever the case.
  EXPECT_EQ(Gunzip(Call(QStringLiteral("/INDEX")).Content()),
            QStringLiteral("<p>%1|</p>").arg(QDate::currentDate().year()).toUtf8());
}

// "/Portal" has no extension and names a web app, so the answer is the app's index page with its
// tags expanded. Unlike a static file it needs a token.
TEST_F(WebRoadTest, WebAppsAnswerTheirIndexPage) {
  const QString bearer = u"Bearer "_qs + Login();
  const TVardokWebResponse app = Call(QStringLiteral("/Portal"), bearer);
  EXPECT_EQ(app.StatusCode(), 200);
  EXPECT_EQ(Gunzip(app.Content()), QByteArray("app Vardok Server"));
  EXPECT_EQ(Call(QStringLiteral("/Portal")).StatusCode(), 403);
}

TEST_F(WebRoadTest, OneHandlerAtATimeHoweverManyConnections) {
  // Each handler stays busy for 30 ms, so that ten simultaneous calls would overlap if the manager
  // let them.
  site.SlowMs = 30;
  const QString bearer = u"Bearer "_qs + Login();
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  for (int i = 0; i < 10; ++i)
    threads.emplace_back([&] {
      // The threads only count. The checks run after the join, which also makes sure that no
      // thread still uses the fixture when it is torn down.
      if (Call(QStringLiteral("/GetData"), bearer).StatusCode() == 200) ++ok;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok.load(), 10);
  EXPECT_EQ(site.MaxRunning.load(), 1);
  // Read when all ten calls have returned, and it is 1 rather than 0.
  EXPECT_EQ(manager->RunningRequests(), 1);
}

// The fake page ends in the number of times it has been produced, so the text alone tells a cached
// answer from a new one: "page P1 1" twice means that the producer ran once.
TEST_F(WebRoadTest, PagesAreCachedPerQueryTypeAndUser) {
  const QString admin = u"Bearer "_qs + Login();
  const QString other =
      u"Bearer "_qs + IssueWebToken(u"guest|GetData"_qs, site.Key, QDateTime::currentSecsSinceEpoch());
  const QStringList query = {u"POOL=P1"_qs, u"LAYOUT=Wells"_qs};

  const TVardokWebResponse first = Call(QStringLiteral("/GetPage"), admin, query);
  EXPECT_EQ(first.StatusCode(), 200);
  EXPECT_EQ(first.ContentText(), QStringLiteral("page P1 1"));
  EXPECT_EQ(Call(QStringLiteral("/GetPage"), admin, query).ContentText(), QStringLiteral("page P1 1"));
  EXPECT_EQ(site.PageCalls, 1);
  // Another user, another query: the producer runs again.
  EXPECT_EQ(Call(QStringLiteral("/GetPage"), other, query).ContentText(), QStringLiteral("page P1 2"));
  EXPECT_EQ(Call(QStringLiteral("/GetPage"), admin, {u"POOL=P1"_qs}).ContentText(),
            QStringLiteral("page P1 3"));
  // Another request type with the same query text finds nothing.
  TVardokWebResponse r;
  // The form in which the query enters the cache key: each line ended by CR and LF, in the order
  // sent. Text, request type and user have to match together for a hit.
  const QString text = QStringLiteral("POOL=P1\r\nLAYOUT=Wells\r\n");
  EXPECT_TRUE(manager->FindCachedResponse({text, hrt_GetPage, u"admin"_qs}, r));
  EXPECT_FALSE(manager->FindCachedResponse({text, hrt_GetImage, u"admin"_qs}, r));
  EXPECT_FALSE(manager->FindCachedResponse({text, hrt_GetPage, u"nobody"_qs}, r));
  // A refused token never sees the cache.
  EXPECT_EQ(Call(QStringLiteral("/GetPage"), QString(), query).StatusCode(), 403);
}

TEST_F(WebRoadTest, CacheTimerDropsEntriesAfterTheirLiveTime) {
  const QString admin = u"Bearer "_qs + Login();
  Call(QStringLiteral("/GetPage"), admin, {u"POOL=P1"_qs});
  ASSERT_EQ(manager->HTMLCacheCount(), 1);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // The clock is passed in, so nothing has to wait. At 3630 seconds the entry is kept and at 3690
  // it is gone. The extra 30 seconds keep both checks clear of the time that passes between
  // caching the page and reading the clock.
  manager->PurgeCaches(now.addSecs(60 * 60 + 30));
  EXPECT_EQ(manager->HTMLCacheCount(), 1);
  manager->PurgeCaches(now.addSecs(61 * 60 + 30));
  EXPECT_EQ(manager->HTMLCacheCount(), 0);
}

TEST_F(WebRoadTest, TemporaryFilesOfRunningRequestsSurviveTheTimer) {
  // The worker is made by hand, without the module, so that its request is still open when the
  // purge runs.
  auto worker = TVClass_HTTP_RequestWorker::CreateRuntime();
  TVardokWebRequest request;
  request.QueryFieldsRef() = {u"POOL=P1"_qs};
  TVardokWebResponse response;
  worker->Prepare(site, request, response, hrt_GetMap);
  // Set before a name is made, because it is what tells the manager of the file. A name the
  // manager did not know would be neither protected nor deleted by it.
  worker->FOnRegisterTempFile = [&](const QString& name) { manager->RegisterTempFile(*worker, name); };
  const QString name = worker->CreateTempFileName(QStringLiteral(".json"));
  // The worker supplies a name; the file has to be created here for its survival and its removal
  // to be seen.
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(5 * 60);
  manager->PurgeCaches(later);
  EXPECT_TRUE(QFile::exists(name));
  // Released without caching: deleted at once.
  manager->UnRegisterTempFile(name);
  EXPECT_FALSE(QFile::exists(name));
  EXPECT_EQ(manager->FileCacheCount(), 0);
}

TEST_F(WebRoadTest, VerifiedTokensCountOnlyWithTheirKeyAndUntilTheyExpire) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const QString a = IssueWebToken(u"a|GetData"_qs, site.Key, now);
  // Room for two tokens, so that the flood of five further down passes the limit.
  TVardokVerifiedTokens tokens(2);
  // Puts "A" at the position, or "B" where "A" stood already, so the text is sure to differ while
  // its length stays the same.
  const auto changed = [&a](qsizetype AAt) {
    QString other = a;
    other[AAt] = other[AAt] == u'A' ? u'B' : u'A';
    return other;
  };
  // The signature's last character carries two unused bits: setting one of them gives
  // another text of the same signature bytes.
  const auto unusedBitSet = [&a] {
    static const QString alphabet =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"_qs;
    QString other = a;
    // An HS256 signature has 32 bytes, 256 bits, and takes 43 characters of 6 bits, 258 in all,
    // which leaves the last two bits unused. "^ 1" flips the lowest of them: from "A" at index 0
    // to "B" at index 1.
    other[a.size() - 1] = alphabet[alphabet.indexOf(a.back()) ^ 1];
    return other;
  };
  // The rows share one cache and run in order, so each count builds on the row before. Asking
  // twice keeps it at 1, another key empties it, and the following row fills it again for the
  // three altered tokens, which leave it alone.
  struct Case {
    QString token;
    QByteArray key;
    qint64 at;
    bool verified;
    size_t remembered;
  } cases[] = {
      {a, site.Key, now, true, 1},
      {a, site.Key, now, true, 1},
      // Another key (a reloaded configuration): the remembered token does not count.
      {a, "another key", now, false, 0},
      {a, site.Key, now, true, 1},
      // As long as the token, one character other: refused, the token kept.
      {changed(a.size() - 1), site.Key, now, false, 1},
      {changed(a.size() / 2), site.Key, now, false, 1},
      {unusedBitSet(), site.Key, now, false, 1},
      // Past its "exp" it is refused and forgotten.
      {a, site.Key, now + 86400, false, 0},
      {a.left(a.size() - 1), site.Key, now, false, 0},
      {u"'null'"_qs, site.Key, now, false, 0},
  };
  for (const Case& c : cases) {
    TWebTokenClaims claims;
    EXPECT_EQ(tokens.Verify(c.token, c.key, c.at, claims), c.verified) << c.token.toStdString();
    EXPECT_EQ(tokens.Count(), c.remembered) << c.token.toStdString();
    if (c.verified) { EXPECT_EQ(claims.Subject, QStringLiteral("a|GetData")); }
  }
  // A flood of distinct tokens never grows it past its capacity.
  for (int i = 0; i < 5; ++i) {
    TWebTokenClaims claims;
    // The subject is a bare number without rights. It verifies all the same, because this check
    // covers signature and time and leaves the rights to others.
    EXPECT_TRUE(tokens.Verify(IssueWebToken(QString::number(i), site.Key, now), site.Key, now, claims));
    EXPECT_LE(tokens.Count(), 2u);
  }
  // A thread finds the token it verified last without the cache, but only while that
  // cache holds what it held then, with the same key and before the "exp".
  {
    TWebTokenClaims claims;
    ASSERT_TRUE(tokens.Verify(a, site.Key, now, claims));
    tokens.Clear();
    EXPECT_TRUE(tokens.Verify(a, site.Key, now, claims));
    EXPECT_EQ(tokens.Count(), 1u);  // verified again, not taken from the thread
    EXPECT_FALSE(tokens.Verify(a, site.Key, now + 86400, claims));
    EXPECT_TRUE(tokens.Verify(a, site.Key, now, claims));
    EXPECT_FALSE(tokens.Verify(a, QByteArray("another key"), now, claims));
    // A second cache on the same thread. What the thread remembers from the first must not answer
    // for this one, and the refused token must not be stored in it.
    TVardokVerifiedTokens other(2);
    EXPECT_TRUE(tokens.Verify(a, site.Key, now, claims));
    EXPECT_FALSE(other.Verify(a, QByteArray("another key"), now, claims));
    EXPECT_EQ(other.Count(), 0u);
  }

  // On the road: a token let in once is refused as soon as the key changes.
  const QString bearer = u"Bearer "_qs + Login();
  EXPECT_EQ(Call(QStringLiteral("/GetData"), bearer).StatusCode(), 200);
  EXPECT_EQ(Call(QStringLiteral("/GetData"), bearer).StatusCode(), 200);
  site.Key = "a new key";
  EXPECT_EQ(Call(QStringLiteral("/GetData"), bearer).StatusCode(), 403);
}

// Answers that need no execution (cached pages, static files) go out on the HTTP
// server's own threads once the road has given them, and only while they still hold.
TEST_F(WebRoadTest, ReadyAnswersSkipTheExecutorOnlyWhileTheyHold) {
  // Counts how often the module really ran. Atomic, because the bridge may call the handler on a
  // thread other than the test's.
  std::atomic<int> executed{0};
  TVardokHTTPBridge bridge([&](TVardokWebRequest& r, TVardokWebResponse& a) {
    ++executed;
    module.HandleRequest(r, a);
  });
  // Port 0 lets the system choose a free one, which Port() then reports.
  bridge.Start(0, true);
  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(bridge.Port());
  auto get = [&](const QString& path, const QString& token = QString(),
                 const QStringList& more = {}) {
    QStringList args = more;
    if (!token.isEmpty()) args << u"-H"_qs << u"Authorization: Bearer "_qs + token;
    return Curl(args << base + path);
  };
  // Each step: the request, whether the road ran for it, the status and the body.
  int seen = 0;
  // Compares the count with that of the previous step, so the steps have to go through here in
  // order. A request sent outside it shows up in the next step. The line is passed in because a
  // failure would otherwise point into this lambda for every step.
  auto expect = [&](const QPair<QString, QByteArray>& answer, bool ran, const char* status,
                    const QByteArray& body, int line) {
    EXPECT_EQ(executed.load() - seen, ran ? 1 : 0) << "line " << line;
    seen = executed.load();
    EXPECT_EQ(answer.first, QString::fromLatin1(status)) << "line " << line;
    // QByteArray() is null and skips the check of the body, whereas "" is empty but not null and
    // demands an empty body.
    if (!body.isNull()) { EXPECT_EQ(answer.second, body) << "line " << line; }
  };
  const QByteArray png("\x89PNG<#YEAR>\0\x01", 12);

  // A static file: the road once, then its bytes without it, until the file changes.
  expect(get(u"/logo.PNG"_qs), true, "200", png, __LINE__);
  expect(get(u"/logo.PNG"_qs), false, "200", png, __LINE__);
  // Rewritten behind the server's back: the remembered bytes have to be dropped without anyone
  // announcing the change.
  site.Write(QStringLiteral("www/logo.PNG"), "\x89PNG changed");
  expect(get(u"/logo.PNG"_qs), true, "200", "\x89PNG changed", __LINE__);
  expect(get(u"/logo.PNG"_qs), false, "200", "\x89PNG changed", __LINE__);
  // A body or another method always reaches the road.
  expect(get(u"/logo.PNG"_qs, QString(), {u"-d"_qs, u"x=1"_qs}), true, "200", QByteArray(), __LINE__);
  // Pages are expanded for every request.
  expect(get(u"/index.html"_qs), true, "200", QByteArray(), __LINE__);
  expect(get(u"/index.html"_qs), true, "200", QByteArray(), __LINE__);

  // A cached page: produced once, then given without the road, also to many requests
  // of the client at once (as drawings they were refused past two in flight).
  const QString admin = Login();
  const QString page = u"/GetPage?POOL=P1"_qs;
  expect(get(page, admin), true, "200", "page P1 1", __LINE__);
  {
    // Sixteen transfers started at once, each printing its status on a line of its own. The bodies
    // are thrown away, so only the sixteen "200" lines remain to compare.
    QStringList args{u"-s"_qs, u"-Z"_qs, u"--parallel-immediate"_qs, u"--parallel-max"_qs, u"16"_qs,
                     u"-w"_qs, u"%{http_code}\n"_qs, u"-H"_qs, u"Authorization: Bearer "_qs + admin};
    for (int i = 0; i < 16; ++i) args << u"-o"_qs << u"/dev/null"_qs << base + page;
    QProcess curl;
    curl.start(u"curl"_qs, args);
    ASSERT_TRUE(curl.waitForFinished(15000));
    EXPECT_EQ(QString::fromLatin1(curl.readAllStandardOutput()), u"200\n"_qs.repeated(16));
    // No request is made here: the answer is a made-up one that passes, and the step serves to
    // check that the count did not move during the sixteen transfers.
    expect({u"200"_qs, QByteArray()}, false, "200", QByteArray(), __LINE__);
  }
  expect(get(page, admin), false, "200", "page P1 1", __LINE__);
  // Another token, no token, another query: the road decides.
  const QString other =
      IssueWebToken(u"guest|GetData"_qs, site.Key, QDateTime::currentSecsSinceEpoch());
  expect(get(page, other), true, "200", "page P1 2", __LINE__);
  expect(get(page), true, "403", "", __LINE__);
  expect(get(page + u"&x=1"_qs), true, "403", "", __LINE__);
  // The cache entry dropped: produced anew.
  manager->PurgeCaches(QDateTime::currentDateTimeUtc().addSecs(61 * 60 + 30));
  expect(get(page, admin), true, "200", "page P1 3", __LINE__);
  expect(get(page, admin), false, "200", "page P1 3", __LINE__);
  // A new request manager (a reloaded configuration): nothing of the old one is replayed.
  manager = TVClass_HTTP_RequestManager::CreateRoot();
  manager->SetWebSite(&site);
  expect(get(page, admin), true, "200", "page P1 4", __LINE__);
  expect(get(u"/logo.PNG"_qs), true, "200", "\x89PNG changed", __LINE__);

  // A token about to expire: replayed while valid, refused by the road afterwards.
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  // The issue time is set back so that "exp" falls on now + 2. The two steps that follow have to
  // be done within that time.
  const QString brief = IssueWebToken(u"admin|GetData"_qs, site.Key, now + 2 - WebTokenLifetime);
  // The token is new, so the road has to check it, yet the text stays "page P1 4": the user and
  // query are those of the cached page, and the producer does not run again.
  expect(get(page, brief), true, "200", "page P1 4", __LINE__);
  expect(get(page, brief), false, "200", "page P1 4", __LINE__);
  // Ends when the clock reaches "exp" itself; a token is refused from that second on.
  while (QDateTime::currentSecsSinceEpoch() < now + 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  expect(get(page, brief), true, "403", "", __LINE__);
  bridge.Stop();
}

TEST(PageProducerTest, TagsAreReplacedOnce) {
  TVardokSimplePageProducer producer;
  QStringList calls;
  producer.OnTagEvent = [&calls](const QString& tag, const QStringList& params, QString& r) {
    calls.append(tag + u'(' + params.join(u',') + u')');
    if (tag == u"A") r = QStringLiteral("<#B>");
    // The number of calls so far is the replacement. "<#Count>-<#Count>" would give "1-2" if each
    // place called the handler; "1-1" shows that equal tags are resolved once and share the
    // result. The tag without a result vanishes, and "<#B>" from a replacement is left as text.
    if (tag == u"Count") r = QString::number(calls.size());
  };
  struct Case {
    QString in, out;
  } cases[] = {
      {u"x<#A>y<#Unknown>z"_qs, u"x<#B>yz"_qs},
      {u"<#Count>-<#Count>"_qs, u"1-1"_qs},
      {u"<#Resource ID=abc>|"_qs, u"|"_qs},
      {u"no tags <# unclosed"_qs, u"no tags <# unclosed"_qs},
  };
  for (const Case& c : cases) {
    calls.clear();
    EXPECT_EQ(producer.ParseContent(c.in), c.out) << c.in.toStdString();
  }
  calls.clear();
  // Parameters are split at single blanks, so two in a row give an empty parameter between them,
  // seen as ",,".
  producer.ParseContent(u"<#Tag Name=Footer  ID=3>"_qs);
  EXPECT_EQ(calls, QStringList({u"Tag(Name=Footer,,ID=3)"_qs}));
}

class PageProducerMessagesTest : public ServiceMessagesTest {};

TEST_F(PageProducerMessagesTest, TagParameterNamesMatchWhateverTheirCase) {
  TVardokSimplePageProducer producer;
  const QString text = GetMsgText(1042);
  // A tag without a result expands to an empty text. If the message were empty as well, the
  // comparisons below would pass without showing anything.
  ASSERT_FALSE(text.isEmpty());
  for (const QString& tag : {u"<#Resource ID=1042>"_qs, u"<#Resource id=1042>"_qs, u"<#resource Id=1042>"_qs})
    EXPECT_EQ(producer.ParseContent(tag), text) << tag.toStdString();
  EXPECT_EQ(producer.ParseContent(u"<#Resource id=1042 languageid=1>"_qs), GetMsgTextLang(1042, gstr_german));
  // The other producer takes its template from HTMLDoc instead of an argument and has to resolve
  // the same tag alike.
  TVardokPageProducer webProducer;
  webProducer.HTMLDoc = u"<#Resource iD=1042>"_qs;
  EXPECT_EQ(webProducer.Content(), text);
}

// "us:er:p\xC3\xA4ss" is split at its first colon and read as UTF-8: user "us", password
// "er:päss". Without a colon the header still counts as found, but both texts are empty, so a
// caller cannot take true as a sign of a user name.
TEST(PageProducerTest, BasicCredentialsNeedTheExactScheme) {
  struct Case {
    QString header;
    bool found;
    QString user, password;
  } cases[] = {
      {u"Basic "_qs + QString::fromLatin1(QByteArray("us:er:p\xC3\xA4ss").toBase64()), true,
       u"us"_qs, u"er:päss"_qs},
      {u"Basic "_qs + QString::fromLatin1(QByteArray("nocolon").toBase64()), true, u""_qs, u""_qs},
      {u"basic dTpw"_qs, false, u""_qs, u""_qs},
      {u"Bearer x"_qs, false, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    TVardokWebRequest r;
    // The header's name is given in lower case and still found; only the scheme in its value is
    // case-sensitive.
    r.AddHeader(u"authorization"_qs, c.header);
    QString user, password;
    EXPECT_EQ(GetBasicAuthCredentials(r, user, password), c.found) << c.header.toStdString();
    EXPECT_EQ(user, c.user);
    EXPECT_EQ(password, c.password);
  }
}

// Form decoding depends on the media type alone, whatever its case and parameters. In it "+"
// becomes a blank and "%2B" a plus, and an unfinished escape such as the last "%" stays as it is.
// Under JSON, "+" and "%20" are data and remain.
TEST(PageProducerTest, APostedBodyIsDecodedOnlyWhenSentFormEncoded) {
  struct Case {
    QString contentType, length;
    QByteArray body;
    QString text;
  } cases[] = {
      {u"application/x-www-form-urlencoded"_qs, QString(), "Name=a+b%26c&T=%C3%A4%2B1", u"Name=a b&c&T=ä+1"_qs},
      {u"Application/X-WWW-Form-Urlencoded; charset=UTF-8"_qs, QString(), "a%20b+c%", u"a b c%"_qs},
      {u"application/json"_qs, QString(), "{\"a\":\"x+y%20\"}", u"{\"a\":\"x+y%20\"}"_qs},
      {QString(), u"4"_qs, "a+b%20c", u"a+b%"_qs},
      {u"application/x-www-form-urlencoded"_qs, u"5"_qs, "a+b%20c", u"a b%2"_qs},
  };
  for (const Case& c : cases) {
    TVardokWebRequest r;
    if (!c.contentType.isEmpty()) r.AddHeader(u"Content-Type"_qs, c.contentType);
    // A length shorter than the body cuts it before decoding: 5 bytes of "a+b%20c" are "a+b%2",
    // whose escape is now incomplete, which gives "a b%2".
    if (!c.length.isEmpty()) r.AddHeader(u"Content-Length"_qs, c.length);
    r.SetContent(c.body);
    EXPECT_EQ(RequestBodyText(r).Text, c.text) << c.body.toStdString();
  }
}

// A body is read in the charset it declares, UTF-8 without one; the bytes it cannot decode
// are marked where they stand in the text (never taken as U+FFFD silently), form-encoded or
// not, and a charset the service cannot decode refuses the request.
TEST(PageProducerTest, APostedBodyIsDecodedStrictlyInItsCharset) {
  const QString replacement(QChar::ReplacementCharacter);
  struct Case {
    const char* what;
    QString contentType;
    // Some bodies are written as two adjacent literals because a hex escape takes in all hex
    // digits that follow: "\xFFb" would be read as one character.
    QByteArray body;
    QString text;
    // Positions in the decoded text, not in the body's bytes. For "f\xFCr Gr\xFCn" they are 1 and
    // 6; an encoded surrogate gives one mark for each of its three bytes, hence 1, 2 and 3.
    QList<qsizetype> undecodable;
  } cases[] = {
      {"valid UTF-8", u"application/json"_qs, "a\xC3\xBC\xF0\x9F\x92\xA7" "b", u"aü💧b"_qs, {}},
      {"a byte that starts nothing", u"application/json"_qs, "a\xFF" "b", u"a"_qs + replacement + u"b"_qs, {1}},
      {"a lead byte without its follower", u"application/json"_qs, "a\xC3(b", u"a"_qs + replacement + u"(b"_qs, {1}},
      {"an encoded surrogate", QString(), "a\xED\xA0\x80" "b", u"a"_qs + replacement + replacement + replacement + u"b"_qs,
       {1, 2, 3}},
      {"a sequence cut off at the end", u"application/json; charset=utf-8"_qs, "ab\xE2\x82", u"ab"_qs + replacement + replacement, {2, 3}},
      {"Windows-1252 sent without its charset", u"application/json"_qs, "f\xFCr Gr\xFCn",
       u"f"_qs + replacement + u"r Gr"_qs + replacement + u"n"_qs, {1, 6}},
      {"Windows-1252 with its charset", u"application/json; charset=windows-1252"_qs, "f\xFCr Stra\xDF" "e",
       u"für Straße"_qs, {}},
      {"a quoted charset", u"application/json; charset=\"ISO-8859-1\""_qs, "\xB5", u"µ"_qs, {}},
      {"form-encoded bytes that are no UTF-8", u"application/x-www-form-urlencoded"_qs, "a=%FF+b", u"a="_qs + replacement + u" b"_qs,
       {2}},
      {"form-encoded Windows-1252", u"application/x-www-form-urlencoded; charset=windows-1252"_qs, "a=%FCb", u"a=üb"_qs, {}},
  };
  for (const Case& c : cases) {
    TVardokWebRequest r;
    if (!c.contentType.isEmpty()) r.AddHeader(u"Content-Type"_qs, c.contentType);
    r.SetContent(c.body);
    const TVardokDecodedText decoded = RequestBodyText(r);
    EXPECT_EQ(decoded.Text, c.text) << c.what;
    EXPECT_EQ(decoded.Undecodable, c.undecodable) << c.what;
  }
  TVardokWebRequest unknown;
  unknown.AddHeader(u"Content-Type"_qs, u"application/json; charset=x-no-such-charset"_qs);
  unknown.SetContent("{}");
  // The failure is reached only if nothing was thrown. The error has to map to 400, the client's
  // side, and name the charset so that the sender can see what was refused.
  try {
    RequestBodyText(unknown);
    ADD_FAILURE() << "an unknown charset was read";
  } catch (const EVardokError& e) {
    EXPECT_EQ(PageErrorStatus(e), 400);
    EXPECT_TRUE(e.Message().contains(u"x-no-such-charset"_qs)) << e.Message().toStdString();
  }
}

// The name is written twice, once plain and once as "filename*" in UTF-8.
TEST(RequestHelpersTest, DispositionNamesCannotBreakTheHeader) {
  EXPECT_EQ(AttachmentDisposition(u"Wells.PDF"_qs),
            QStringLiteral("attachment;filename=Wells.PDF;filename*=UTF-8''Wells.PDF"));
  const QString evil = AttachmentDisposition(u"a\"b\r\nSet-Cookie: x;y.csv"_qs);
  EXPECT_FALSE(evil.contains(u'\r'));
  EXPECT_FALSE(evil.contains(u'\n'));
  EXPECT_FALSE(evil.contains(u'"'));
  // Two semicolons are the separators of the header itself. A third would mean that the one in the
  // name got through and started a parameter of its own.
  EXPECT_EQ(evil.count(u';'), 2);
  // An empty stretch between two "&" gives no line, and a name without "=" is kept as it is.
  EXPECT_EQ(DecodeQueryLines("a=1&b=x+y%C3%A4&&c"),
            QStringList({u"a=1"_qs, u"b=x yä"_qs, u"c"_qs}));
}

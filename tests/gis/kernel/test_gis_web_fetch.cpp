// The web layers' own client against hostile servers on loopback: a listed server that
// redirects off the list, WMTS capabilities whose tiles or GetTile address lie off the
// list, names that resolve to internal addresses, endless redirects and oversized
// answers. The server off the list ("localhost", the same machine under a name that is not
// listed) must see no request at all, while a listed server's tiles still draw.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_web.h"
#include "gis/kernel/gis_layer_wms.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/kernel/gis_web_fetch.h"
#include "gis/kernel/gis_web_tiles.h"
#include "support/loopback_http_server.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The tiles are filled with this one colour, so its share in a picture tells whether tiles were
// drawn.
const QColor kServed(20, 160, 60);
const TGIS_Extent kAroundZero{-500000, -500000, 500000, 500000};

// Web Mercator levels 0 to 7 as a WMTS tile matrix set.
QByteArray MercatorMatrices() {
  QByteArray xml;
  // Each level doubles the tiles per side and halves the scale. With the WMTS pixel of 0.28 mm,
  // level 0 has 559082264.03 * 0.00028 = 156543.03 m a pixel, and 256 pixels span 40075016.7 m,
  // twice the corner's 20037508.34. The 17 digits keep the double exact in the text.
  for (int z = 0; z < 8; ++z)
    xml += "<TileMatrix><ows:Identifier>" + QByteArray::number(z) + "</ows:Identifier><ScaleDenominator>" +
           QByteArray::number(559082264.0287178 / double(1 << z), 'g', 17) +
           "</ScaleDenominator><TopLeftCorner>-20037508.3427892 20037508.3427892</TopLeftCorner>"
           "<TileWidth>256</TileWidth><TileHeight>256</TileHeight><MatrixWidth>" +
           QByteArray::number(1 << z) + "</MatrixWidth><MatrixHeight>" + QByteArray::number(1 << z) +
           "</MatrixHeight></TileMatrix>";
  return xml;
}

// WMTS capabilities of one layer "ortho" in the set "merc": with a tile template, or
// (ATemplate empty) with only a GetTile address.
QByteArray WMTSCapabilities(const QString& ATemplate, const QString& AGetTile = QString()) {
  // The address is escaped because an "&" in it would break the XML attribute. With no template
  // the whole element is left out, which leaves the client with the GetTile address.
  const QByteArray resource = ATemplate.isEmpty() ? QByteArray()
                                                  : "<ResourceURL format=\"image/png\" resourceType=\"tile\" template=\"" +
                                                        ATemplate.toHtmlEscaped().toUtf8() + "\"/>";
  const QByteArray operations =
      AGetTile.isEmpty() ? QByteArray()
                         : "<ows:OperationsMetadata><ows:Operation name=\"GetTile\"><ows:DCP><ows:HTTP><ows:Get xlink:href=\"" +
                               AGetTile.toHtmlEscaped().toUtf8() +
                               "\"/></ows:HTTP></ows:DCP></ows:Operation></ows:OperationsMetadata>";
  return "<?xml version=\"1.0\"?><Capabilities xmlns=\"http://www.opengis.net/wmts/1.0\" "
         "xmlns:ows=\"http://www.opengis.net/ows/1.1\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.0.0\">" +
         operations +
         "<Contents><Layer><ows:Identifier>ortho</ows:Identifier><Style isDefault=\"true\"><ows:Identifier>default"
         "</ows:Identifier></Style><Format>image/png</Format><TileMatrixSetLink><TileMatrixSet>merc</TileMatrixSet>"
         "</TileMatrixSetLink>" +
         resource +
         "</Layer><TileMatrixSet><ows:Identifier>merc</ows:Identifier><ows:SupportedCRS>urn:ogc:def:crs:EPSG::3857"
         "</ows:SupportedCRS>" +
         MercatorMatrices() + "</TileMatrixSet></Contents></Capabilities>";
}

QString WMTSText(const QString& AURL) {
  // The layer, format and matrix set named here have to match those WMTSCapabilities writes, or
  // the layer would not be found in the document.
  return S("[TatukGIS Layer]\r\nStorage=WMTS\r\nUrl=%1\r\nInvertAxis=False\r\nLayer=ortho\r\nImageFormat=image/png\r\n"
           "TileMatrixSet=merc")
      .arg(AURL);
}

QString TileText(const QString& AURL) {
  return S("[TatukGIS Layer]\r\nStorage=WEBTILES\r\nType=TMS\r\nName=t\r\nCaption=t\r\nUrl1=%1\r\nFormat=png\r\n").arg(AURL);
}

// A server whose answers the test sets per path prefix; anything else is a PNG tile.
class TScriptedServer : public TLoopbackHttpServer {
 public:
  using TRoute = std::function<TLoopbackAnswer(const QString& APath)>;
  // The base server calls this function for the answer to a path. FRoutes is read under the lock
  // because a test may add routes while the server runs. The lock is still held while a route
  // runs, so a route must not call Route or Redirect: QMutex is not recursive.
  TScriptedServer()
      : TLoopbackHttpServer([this](const QString& APath) {
          QMutexLocker lock(&FRoutesLock);
          // Routes are tried in the order they were added, and the first whose prefix starts the
          // path answers. ClearPaths leaves them in place, so they last as long as the server.
          for (const auto& [prefix, route] : FRoutes)
            if (APath.startsWith(prefix)) return route(APath);
          return TLoopbackAnswer{200, "image/png", LoopbackPNG(QSize(256, 256), kServed), {}};
        }) {}
  void Route(const QString& APrefix, TRoute ARoute) {
    QMutexLocker lock(&FRoutesLock);
    FRoutes.emplace_back(APrefix, std::move(ARoute));
  }
  void Redirect(const QString& APrefix, const QString& ATarget) {
    // The target is captured by copy because the route runs later, when the caller's string may be
    // gone.
    Route(APrefix, [ATarget](const QString&) { return TLoopbackAnswer{302, "text/plain", "moved", ATarget.toUtf8()}; });
  }
  // The same server under the name "localhost", which the tests do not list.
  QString UnlistedURL() const { return QString(URL()).replace(S("127.0.0.1"), S("localhost")); }

 private:
  QMutex FRoutesLock;
  std::vector<std::pair<QString, TRoute>> FRoutes;
};

class GISWebFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGISWebHosts({S("127.0.0.1")});
    // These limits are shorter than the ones TearDown restores, so a fetch that hangs fails the
    // test sooner.
    SetGISWebTimeouts(2, 5);
  }
  void TearDown() override {
    SetGISWebHosts({});
    SetGISWebTimeouts(10, 30);
    SetGISWebCacheFolder(QString());
  }
  TScriptedServer Listed;
  TScriptedServer Unlisted;
};

TEST(GISWebAddresses, InternalAddressesAreToldFromPublicOnes) {
  const struct {
    const char* Address;
    bool Internal;
  } cases[] = {
      {"127.0.0.1", true},         {"127.8.9.10", true},          {"10.1.2.3", true},
      {"172.16.0.1", true},        {"172.31.255.255", true},      {"172.32.0.1", false},
      {"192.168.1.1", true},       {"169.254.169.254", true},     {"100.64.0.1", true},
      {"0.0.0.0", true},           {"224.0.0.1", true},           {"255.255.255.255", true},
      {"8.8.8.8", false},          {"93.184.216.34", false},      {"::1", true},
      {"::", true},                {"fe80::1", true},             {"fd00::1", true},
      {"fec0::1", true},           {"ff02::1", true},             {"::ffff:127.0.0.1", true},
      {"::ffff:169.254.169.254", true}, {"::ffff:8.8.8.8", false}, {"::127.0.0.1", true},
      {"64:ff9b::7f00:1", true},   {"64:ff9b::808:808", false},   {"2002:7f00:1::", true},
      {"2002:808:808::", false},   {"2001:4860:4860::8888", false}, {"[::1]", true},
      {"[2001:db8::1]", false},    {"not an address", true},      {"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(GISWebAddressInternal(S(c.Address)), c.Internal) << c.Address;
}

TEST_F(GISWebFetch, ARedirectOffTheListIsNotFollowed) {
  const QString targets[] = {Unlisted.UnlistedURL() + S("tile.png"), S("file:///etc/passwd"),
                             S("ftp://127.0.0.1/x"), S("gopher://127.0.0.1:70/x")};
  for (const QString& target : targets) {
    Listed.ClearPaths();
    Listed.Redirect(S("/away"), target);
    const TGISWebAnswer answer = GISWebGet(Listed.URL() + S("away"));
    EXPECT_FALSE(answer.Ok()) << target.toStdString();
    // The redirect itself carries the text "moved", so an empty body shows that this text is not
    // handed on as content.
    EXPECT_TRUE(answer.Body.isEmpty()) << target.toStdString();
    EXPECT_EQ(Listed.Paths(), QStringList{S("/away")}) << target.toStdString();
  }
  EXPECT_TRUE(Unlisted.Paths().isEmpty()) << Unlisted.Paths().join(u' ').toStdString();
  // A download is refused the same way and leaves no file.
  QTemporaryDir dir;
  const QString file = dir.filePath(S("tile.zip"));
  Listed.Redirect(S("/download"), Unlisted.UnlistedURL() + S("tile.zip"));
  // GISWebDownload returns an error text that is empty on success, so a text here means the
  // download was refused.
  EXPECT_FALSE(GISWebDownload(Listed.URL() + S("download"), file).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_TRUE(Unlisted.Paths().isEmpty());
}

TEST_F(GISWebFetch, RedirectsOnTheListAreFollowedAFewTimesOnly) {
  // No route covers /tile.png, so the hop ends at the default PNG tile.
  Listed.Redirect(S("/hop"), Listed.URL() + S("tile.png"));
  const TGISWebAnswer answer = GISWebGet(Listed.URL() + S("hop"));
  ASSERT_TRUE(answer.Ok()) << answer.Error.toStdString();
  EXPECT_FALSE(QImage::fromData(answer.Body).isNull());
  EXPECT_EQ(Listed.Paths(), (QStringList{S("/hop"), S("/tile.png")}));
  Listed.ClearPaths();
  Listed.Redirect(S("/loop"), Listed.URL() + S("loop"));
  EXPECT_FALSE(GISWebGet(Listed.URL() + S("loop")).Ok());
  // The address redirects to itself, so the count is the limit: the first request and five
  // redirects, after which the fetch gives up.
  EXPECT_EQ(Listed.Paths().size(), 6);
}

TEST_F(GISWebFetch, AListedNameAtAnInternalAddressIsReachedOnlyWhenTheAddressIsListedToo) {
  // The name is now listed but not the address it resolves to. Listing a name does not open the
  // loopback address behind it, and the refusal comes before a request is sent.
  SetGISWebHosts({S("localhost")});
  const TGISWebAnswer refused = GISWebGet(Unlisted.UnlistedURL() + S("tile.png"));
  EXPECT_FALSE(refused.Ok());
  EXPECT_TRUE(refused.Error.contains(S("internal address"))) << refused.Error.toStdString();
  EXPECT_TRUE(Unlisted.Paths().isEmpty());
  // IPv4 and IPv6 forms of the loopback addresses, as "localhost" resolves to either.
  SetGISWebHosts({S("localhost"), S("127.0.0.1"), S("[::1]")});
  const TGISWebAnswer reached = GISWebGet(Unlisted.UnlistedURL() + S("tile.png"));
  EXPECT_TRUE(reached.Ok()) << reached.Error.toStdString();
  EXPECT_EQ(Unlisted.Paths(), QStringList{S("/tile.png")});
}

TEST_F(GISWebFetch, AnAnswerOverTheCapIsRefused) {
  Listed.Route(S("/big"), [](const QString&) { return TLoopbackAnswer{200, "text/plain", QByteArray(5000, 'x'), {}}; });
  // The cap is in bytes. An answer of 5000 over a cap of 1000 fails and leaves no partial body,
  // while a cap of exactly 5000 lets it through.
  const TGISWebAnswer answer = GISWebGet(Listed.URL() + S("big"), 1000);
  EXPECT_FALSE(answer.Ok());
  EXPECT_TRUE(answer.Body.isEmpty());
  EXPECT_TRUE(GISWebGet(Listed.URL() + S("big"), 5000).Ok());
}

TEST_F(GISWebFetch, TileAndMapLayersWhoseServerRedirectsOffTheListDrawNothing) {
  // Every path starts with "/", so this one route redirects whatever the two layers ask for.
  Listed.Redirect(S("/"), Unlisted.UnlistedURL() + S("tile.png"));
  std::unique_ptr<TGIS_LayerPixel> tiles = OpenGISWebLayer(gwlk_TMS, TileText(Listed.URL()), {}, 0);
  EXPECT_EQ(ColourShare(tiles->Picture(kAroundZero, QSize(256, 256)), kServed), 0.0);
  std::unique_ptr<TGIS_LayerPixel> map =
      OpenGISWebLayer(gwlk_WMS, Listed.URL() + S("wms?\rFORMAT=image/png"), {S("base")}, 3857);
  EXPECT_EQ(ColourShare(map->Picture(kAroundZero, QSize(200, 200)), kServed), 0.0);
  // The layers did send requests, so the empty pictures come from the refused redirects and not
  // from layers that asked for nothing.
  EXPECT_FALSE(Listed.Paths().isEmpty());
  EXPECT_TRUE(Unlisted.Paths().isEmpty()) << Unlisted.Paths().join(u' ').toStdString();
}

TEST_F(GISWebFetch, WMTSCapabilitiesOffTheListFetchNothingAndListedTilesDraw) {
  struct TCase {
    const char* Name;
    QByteArray Capabilities;
    bool Draws;
  } cases[] = {
      {"template on the list", WMTSCapabilities(Listed.URL() + S("wmts/{TileMatrix}/{TileRow}/{TileCol}.png")), true},
      {"GetTile address on the list", WMTSCapabilities(QString(), Listed.URL() + S("kvp?")), true},
      {"template off the list", WMTSCapabilities(Unlisted.UnlistedURL() + S("wmts/{TileMatrix}/{TileRow}/{TileCol}.png")),
       false},
      {"GetTile address off the list", WMTSCapabilities(QString(), Unlisted.UnlistedURL() + S("kvp?")), false},
      {"template that redirects off the list",
       WMTSCapabilities(Listed.URL() + S("away/{TileMatrix}/{TileRow}/{TileCol}.png")), false},
  };
  // The last case's template is on the list and passes as an address. Its tile requests are what
  // run into this redirect, so the list has to hold for each hop as well.
  Listed.Redirect(S("/away"), Unlisted.UnlistedURL() + S("tile.png"));
  for (const TCase& c : cases) {
    // The route keeps its own copy of the document, since it stays registered after this pass of
    // the loop.
    const QByteArray capabilities = c.Capabilities;
    // Each case gets a path of its own from its name. With a shared path the first case's route
    // would go on answering for the later ones.
    const QString path = S("caps/") + S(c.Name).replace(u' ', u'-');
    Listed.Route(u'/' + path, [capabilities](const QString&) {
      return TLoopbackAnswer{200, "application/xml", capabilities, {}};
    });
    // Clearing before the layer opens makes the capabilities request the first path and the first
    // tile request the second, which the checks below count on.
    Listed.ClearPaths();
    std::unique_ptr<TGIS_LayerPixel> layer = OpenGISWebLayer(gwlk_WMTS, WMTSText(Listed.URL() + path), {}, 0);
    EXPECT_EQ(layer->EPSG(), 3857) << c.Name;
    // The layer offers pictures but no cells to read, so it reports no bit width, no bands and no
    // value at a point.
    EXPECT_EQ(layer->BitWidth(), 0);
    EXPECT_EQ(layer->BandCount(), 0);
    EXPECT_FALSE(layer->Value(TGIS_Point{0, 0}).has_value());
    // The finest matrix (level 7) spans Web Mercator's square.
    EXPECT_NEAR(layer->Extent().XMin, -20037508.3427892, 1e-3);
    EXPECT_NEAR(layer->Extent().YMin, -20037508.3427892, 1e-3);
    const double share = ColourShare(layer->Picture(kAroundZero, QSize(256, 256)), kServed);
    if (c.Draws) {
      EXPECT_GT(share, 0.99) << c.Name;
      // More than one path means that at least one tile was requested after the capabilities.
      EXPECT_GT(Listed.Paths().size(), 1) << c.Name;
    } else {
      EXPECT_EQ(share, 0.0) << c.Name;
    }
    // The capabilities are asked for as they are given.
    ASSERT_FALSE(Listed.Paths().isEmpty()) << c.Name;
    EXPECT_TRUE(Listed.Paths().first().startsWith(S("/caps/"))) << c.Name;
    if (c.Draws && QByteArray(c.Name).startsWith("GetTile")) {
      // value(1) gives an empty string when there is no second request, so the checks fail with a
      // message instead of reading past the end of the list.
      const QString tile = Listed.Paths().value(1);
      // STYLE is the default style from the capabilities, and the slash of the format is
      // percent-encoded. The tile numbers depend on the level chosen, so the names of those
      // parameters are checked without their values.
      EXPECT_TRUE(tile.startsWith(S("/kvp?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=ortho&STYLE=default"
                                    "&FORMAT=image%2Fpng&TILEMATRIXSET=merc&TILEMATRIX=")))
          << tile.toStdString();
      EXPECT_TRUE(tile.contains(S("&TILEROW=")) && tile.contains(S("&TILECOL="))) << tile.toStdString();
    }
  }
  EXPECT_TRUE(Unlisted.Paths().isEmpty()) << Unlisted.Paths().join(u' ').toStdString();
}

TEST_F(GISWebFetch, CapabilitiesThatRedirectOffTheListRaiseWithoutAsking) {
  Listed.Redirect(S("/"), Unlisted.UnlistedURL() + S("caps"));
  // A layer cannot open without its capabilities, so a refused redirect raises here, while a
  // refused tile just leaves the picture empty.
  EXPECT_THROW(OpenGISWebLayer(gwlk_WMTS, WMTSText(Listed.URL() + S("wmts")), {}, 0), EVardokError);
  TGIS_LayerWMS wms;
  EXPECT_THROW(wms.Open(Listed.URL() + S("wms")), EVardokError);
  EXPECT_TRUE(Unlisted.Paths().isEmpty()) << Unlisted.Paths().join(u' ').toStdString();
}

// The corner of a geographic tile matrix set is read in the system's axis order: north
// first for the EPSG names, east first for CRS84, the other way round when the layer
// text inverts the axes.
TEST(GISWMTSCapabilities, TheCornerIsReadInTheSystemsAxisOrder) {
  // Builds a document with one matrix of 2 by 1 tiles. It is parsed from memory and its tile
  // address is not fetched, so the host in the template need not exist.
  const auto document = [](const char* ACRS, const char* ACorner) {
    return QByteArray("<Capabilities xmlns=\"http://www.opengis.net/wmts/1.0\" xmlns:ows=\"http://www.opengis.net/ows/1.1\">"
                      "<Contents><Layer><ows:Identifier>a</ows:Identifier><Format>image/jpeg</Format>"
                      "<TileMatrixSetLink><TileMatrixSet>g</TileMatrixSet></TileMatrixSetLink>"
                      "<ResourceURL format=\"image/jpeg\" resourceType=\"tile\" template=\"http://h/{TileMatrix}/{TileCol}/{TileRow}\"/>"
                      "</Layer><TileMatrixSet><ows:Identifier>g</ows:Identifier><ows:SupportedCRS>") +
           ACRS +
           "</ows:SupportedCRS><TileMatrix><ows:Identifier>z0</ows:Identifier><ScaleDenominator>279541132.01435894"
           "</ScaleDenominator><TopLeftCorner>" +
           ACorner +
           "</TopLeftCorner><TileWidth>256</TileWidth><TileHeight>256</TileHeight><MatrixWidth>2</MatrixWidth>"
           "<MatrixHeight>1</MatrixHeight></TileMatrix></TileMatrixSet></Contents></Capabilities>";
  };
  // The four rows describe one corner, 180 degrees west and 90 north. In the third, the inversion
  // makes an EPSG name read east first, so the swapped text gives the same origin.
  const struct {
    const char* CRS;
    const char* Corner;
    bool Invert;
    qint32 EPSG;
  } cases[] = {
      {"urn:ogc:def:crs:EPSG::4326", "90 -180", false, 4326},
      {"urn:ogc:def:crs:OGC:1.3:CRS84", "-180 90", false, 4326},
      {"urn:ogc:def:crs:EPSG::4326", "-180 90", true, 4326},
      {"http://www.opengis.net/def/crs/EPSG/0/4326", "90 -180", false, 4326},
  };
  for (const auto& c : cases) {
    TGISWMTSService service;
    // The result is an error text, empty on success. Empty names for layer, set and format accept
    // what the document offers.
    ASSERT_EQ(GISReadWMTSCapabilities(document(c.CRS, c.Corner), QString(), QString(), QString(), c.Invert, service), QString())
        << c.CRS;
    EXPECT_EQ(service.EPSG, c.EPSG) << c.CRS;
    ASSERT_EQ(service.Matrices.size(), 1u);
    EXPECT_DOUBLE_EQ(service.Matrices[0].OriginX, -180) << c.CRS << " " << c.Invert;
    EXPECT_DOUBLE_EQ(service.Matrices[0].OriginY, 90) << c.CRS << " " << c.Invert;
    // 279541132.01 * 0.00028 is 78271.5 m a pixel, or 0.703125 degrees at 111319.5 m each, so two
    // tiles of 256 pixels span the full 360.
    EXPECT_NEAR(service.Matrices[0].Resolution * 256 * 2, 360, 1e-6);
    EXPECT_EQ(service.Format, S("image/jpeg"));
    // The arguments after the matrix are column and then row, as the template puts TileCol before
    // TileRow.
    EXPECT_EQ(service.TileURL(service.Matrices[0], 1, 0), S("http://h/z0/1/0"));
  }
  TGISWMTSService service;
  // Each row breaks one thing: the XML itself, a layer, set or format that the document does not
  // have, a corner with one number, a corner that is not a number, and an unknown system. Each has
  // to return an error text.
  const struct {
    QByteArray Xml;
    const char* Layer;
    const char* Set;
    const char* Format;
  } bad[] = {
      {"<not xml", "", "", ""},
      {document("urn:ogc:def:crs:EPSG::4326", "90 -180"), "other", "", ""},
      {document("urn:ogc:def:crs:EPSG::4326", "90 -180"), "", "other", ""},
      {document("urn:ogc:def:crs:EPSG::4326", "90 -180"), "", "", "image/png"},
      {document("urn:ogc:def:crs:EPSG::4326", "90"), "", "", ""},
      {document("urn:ogc:def:crs:EPSG::4326", "nan 1"), "", "", ""},
      {document("urn:ogc:def:crs:OGC:unknown", "90 -180"), "", "", ""},
  };
  for (const auto& b : bad)
    EXPECT_FALSE(GISReadWMTSCapabilities(b.Xml, S(b.Layer), S(b.Set), S(b.Format), false, service).isEmpty()) << b.Xml.left(80).data();
}

}  // namespace

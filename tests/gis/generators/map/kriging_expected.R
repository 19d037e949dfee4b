# Writes kriging_expected.inc: ordinary Kriging values of a fixed point set on a small grid
# for six semivariance models, each with a given variogram and neighbourhood, computed by
# the R package gstat; also the models' semivariances at a few lags and the empirical
# semivariogram of the points. Run: Rscript kriging_expected.R > kriging_expected.inc
suppressMessages({ library(sp); library(gstat) })
set.seed(7411)
n <- 30
pts <- data.frame(x = round(runif(n, 0, 100), 3), y = round(runif(n, 0, 60), 3))
pts$z <- round(20 + 0.15 * pts$x - 0.1 * pts$y + 5 * sin(pts$x / 15) * cos(pts$y / 12) + rnorm(n, 0, 0.5), 3)
# Grid: 10 columns by 6 rows over 0..100 x 0..60, cell centres, row 0 at the top.
cols <- 10; rows <- 6
grid <- expand.grid(c = 0:(cols - 1), r = 0:(rows - 1))
grid$x <- (grid$c + 0.5) * 100 / cols
grid$y <- 60 - (grid$r + 0.5) * 60 / rows
coordinates(pts) <- ~x + y
coordinates(grid) <- ~x + y
models <- list(
  list(id = "sv_Exponential", m = vgm(40, "Exp", 25, 2)),
  list(id = "sv_Gaussian", m = vgm(40, "Gau", 20, 2)),
  list(id = "sv_Spherical", m = vgm(40, "Sph", 50, 2)),
  list(id = "sv_Circular", m = vgm(40, "Cir", 50, 2)),
  list(id = "sv_Linear", m = vgm(0.8, "Lin", 0, 2)),
  list(id = "sv_PowerLaw", m = vgm(1.5, "Pow", 1.5, 2)))
num <- function(v) paste(sprintf("%.15g", v), collapse = ", ")
cat("// Made by kriging_expected.R with gstat", as.character(packageVersion("gstat")), "; do not edit.\n")
p <- as.data.frame(pts)
cat("const std::vector<double> kKrigX = {", num(p$x), "};\n")
cat("const std::vector<double> kKrigY = {", num(p$y), "};\n")
cat("const std::vector<double> kKrigZ = {", num(p$z), "};\n")
cat("const qint32 kKrigColumns =", cols, ", kKrigRows =", rows, ";\n")
lags <- c(0.5, 5, 12, 19.5, 30, 49, 75)
cat("const std::vector<double> kKrigLags = {", num(lags), "};\n")
cat("const std::vector<TExpectedKriging> kKrigExpected = {\n")
for (md in models) {
  m <- md$m
  psill <- m$psill[2]; range <- m$range[2]; nugget <- m$psill[1]
  gam <- variogramLine(m, dist_vector = lags)$gamma
  glob <- krige(z ~ 1, pts, grid, model = m, debug.level = 0)$var1.pred
  near <- krige(z ~ 1, pts, grid, model = m, nmax = 8, debug.level = 0)$var1.pred
  cat(sprintf("  {%s, %.15g, %.15g, %.15g,\n   {%s},\n   {%s},\n   {%s}},\n", md$id, nugget, psill, range,
              num(gam), num(glob), num(near)))
}
cat("};\n")
ev <- variogram(z ~ 1, pts)
cat("const std::vector<TExpectedLag> kKrigEmpirical = {\n")
for (i in seq_len(nrow(ev))) cat(sprintf("  {%d, %.15g, %.15g},\n", ev$np[i], ev$dist[i], ev$gamma[i]))
cat("};\n")

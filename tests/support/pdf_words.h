// The words of a PDF as a reader sees them, read with pdftotext: runs of words with their
// boxes in mm from each page's top left corner, and the runs that stand on one another.
#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kPointsPerMM = 72 / 25.4;

// A run of words on one line of a PDF page, in mm from the page's top left corner.
struct TPdfText {
  QString Text;
  QRectF Box;
};

// The runs of words of every page: words on one baseline that follow each other within
// 3 mm make one run, so the columns of a legend row stay apart.
std::vector<std::vector<TPdfText>> PdfTexts(const QString& APdf) {
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), APdf, QStringLiteral("-")});
  reader.waitForFinished(30000);
  const QString html = QString::fromUtf8(reader.readAllStandardOutput());
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<std::vector<TPdfText>> pages;
  for (const QString& page : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
    std::vector<TPdfText> runs;
    for (auto it = word.globalMatch(page); it.hasNext();) {
      const auto m = it.next();
      const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) / kPointsPerMM,
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) / kPointsPerMM);
      // pdftotext writes "&amp;" and the like for the markup's own characters.
      QString text = m.captured(5);
      text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      if (!runs.empty()) {
        TPdfText& last = runs.back();
        if (qAbs(last.Box.top() - box.top()) < 0.3 && box.left() > last.Box.right() &&
            box.left() - last.Box.right() < 3) {
          last.Text += u' ' + text;
          last.Box = last.Box.united(box);
          continue;
        }
      }
      runs.push_back({text, box});
    }
    pages.push_back(runs);
  }
  return pages;
}

// The run that holds AText (with AWhole the run that is AText); nil when none does.
const TPdfText* Find(const std::vector<TPdfText>& APage, const QString& AText, bool AWhole = false) {
  for (const TPdfText& t : APage)
    if (AWhole ? t.Text == AText : t.Text.contains(AText)) return &t;
  return nullptr;
}

// The labels of a vertical axis left of AMaxX: number runs that start or end at one x
// (within 1 mm), the column of them holding the most; each as (value, y of its centre
// in mm).
std::vector<std::pair<double, double>> AxisLabels(const std::vector<TPdfText>& APage, double AMaxX) {
  static const QRegularExpression number(QStringLiteral(R"(^-?\d+\.\d+$)"));
  std::map<qint32, std::vector<std::pair<double, double>>> columns;
  for (const TPdfText& t : APage)
    if (number.match(t.Text).hasMatch() && t.Box.right() < AMaxX) {
      columns[qRound(t.Box.left())].push_back({t.Text.toDouble(), t.Box.center().y()});
      columns[-1000 - qRound(t.Box.right())].push_back({t.Text.toDouble(), t.Box.center().y()});
    }
  std::vector<std::pair<double, double>> best;
  for (const auto& [x, labels] : columns)
    if (labels.size() > best.size()) best = labels;
  std::sort(best.begin(), best.end());
  return best;
}

// The pairs of runs of a page whose boxes overlap by more than AMargin mm each way, as
// readable texts: a run on top of another.
std::vector<std::string> Overlaps(const std::vector<TPdfText>& APage, double AMargin = 0.3) {
  std::vector<std::string> out;
  for (size_t i = 0; i < APage.size(); ++i)
    for (size_t k = i + 1; k < APage.size(); ++k) {
      const QRectF both = APage[i].Box.intersected(APage[k].Box);
      if (both.width() > AMargin && both.height() > AMargin)
        out.push_back(QStringLiteral("\"%1\" over \"%2\" by %3 mm at %4, %5 mm")
                          .arg(APage[i].Text, APage[k].Text)
                          .arg(both.height(), 0, 'f', 1)
                          .arg(both.left(), 0, 'f', 1)
                          .arg(both.top(), 0, 'f', 1)
                          .toStdString());
    }
  return out;
}

}  // namespace

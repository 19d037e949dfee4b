/*
 * Checks how references between dollar signs are listed, taken apart and replaced by values from
 * "NAME=value" lists. A reference can carry a prefix and suffix in square brackets, a modifier, a
 * condition, a percent sign or an owner before a dot, and the listing functions differ in how much
 * of this they keep. For SQL, replacement also depends on whether the reference stands inside
 * quotes. The last test makes sure that values which themselves hold references cannot grow the
 * text without limit.
 */
#include <gtest/gtest.h>

#include "core/text_macros.h"
#include "core/vardok_error.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(TextMacros, ListDollarNames) {
  struct Case { const char* text; QStringList expected; };
  // A closing dollar sign is used up by its reference, so in the fourth case the next name starts
  // only at the sign before "C". The dot rule drops the owner: "TAB.FIELD" leaves "FIELD".
  // Repeated names are all listed.
  const Case cases[] = {
      {"Depth: $DEPTH$ m", {"$DEPTH$"}},
      {"a $b", {}},
      {"", {}},
      {"$A$B$C$", {"$A$", "$C$"}},  // 'B' is plain text
      {"$x$ and $x$", {"$x$", "$x$"}},
      {"$$", {}},                    // an empty name adds nothing
      {"$TAB.FIELD$", {"$FIELD$"}},  // dot rule
      {"$[m ]DEPTH$", {"$[m ]DEPTH$"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The old entry must be gone afterwards, since this function replaces the list;
    // StrAddDollarNames appends to it instead.
    QStringList target{"stale"};
    StrListDollarNames(c.text, target);
    EXPECT_EQ(target, c.expected);
  }
}

TEST(TextMacros, ExtractDotRuleAndOwners) {
  QStringList target, owners;
  // Only the first dot separates the owner, so "A.B.C" gives owner "A" and name "B.C". The "(1)"
  // is cut from its owner, repeated owners stay, and a percent name is neither split nor given
  // one.
  StrExtractDollarNames("$TAB.FIELD$ $TAB(1).F$ $%LCVALUE.X$ $A.B.C$", target, &owners, false,
                        false, false);
  EXPECT_EQ(target, (QStringList{"FIELD", "F", "%LCVALUE.X", "B.C"}));
  EXPECT_EQ(owners, (QStringList{"TAB", "TAB", "A"}));

  // With the last two flags true, the dollar signs and the owner part remain. The owner list is
  // optional and may be null.
  StrExtractDollarNames("$TAB.FIELD$", target, nullptr, false, true, true);
  EXPECT_EQ(target, QStringList{"$TAB.FIELD$"});

  // Split: decorations removed, percent names keep their "%".
  StrExtractDollarNames("$[a]N1[b]$ $%NOW$ $V@2$ $[x]$", target, nullptr, true, false, false);
  EXPECT_EQ(target, (QStringList{"N1", "%NOW", "V"}));

  QStringList appended{"keep"};
  StrAddDollarNames("$X$ $X$", appended, false);
  EXPECT_EQ(appended, (QStringList{"keep", "X", "X"}));
}

TEST(TextMacros, CollectNamesAndPrefixes) {
  QStringList names{"ABC.X"};
  // Names are put in capitals with the colon turned into a dot before they are compared. "$abc:x$"
  // therefore equals the entry already there, and "$[p]abc:Y$" repeats "$abc:y$".
  StrCollectDollarNames("$abc:x$ $abc:y$ $[p]abc:Y$ $%now$", names);
  EXPECT_EQ(names, (QStringList{"ABC.X", "ABC.Y", "%NOW"}));

  QStringList prefixes;
  // The two-letter "DE" is not taken as a prefix while the three-letter ones are, and "abc" counts
  // as a repeat of "ABC".
  StrCollectDollarPrefixes("$ABC:X$ $DE:Y$ $abc:Z$ $XYZ:1$", prefixes);
  EXPECT_EQ(prefixes, (QStringList{"ABC", "XYZ"}));
}

TEST(TextMacros, ParseMacroReference) {
  struct Case {
    const char* ref;
    bool result;
    const char* name;
    const char* prefix;
    const char* suffix;
    const char* modifier;
    const char* condition;
    bool percent;
  };
  // Inside a condition, names are written between hash signs because a dollar sign would end the
  // reference; they come back with dollar signs. With balanced brackets the COND part is removed
  // and percent is false. Without them the whole body becomes the name and percent stays true.
  const Case cases[] = {
      {"$[m ]DEPTH[ m]$", true, "DEPTH", "m ", " m", "", "", false},
      {"$%NOW$", true, "NOW", "", "", "", "", true},
      {"$%COND[#A#=1]B$", true, "B", "", "", "", "$A$=1", false},
      {"$%cond[[#A#]=1][pre]B@x$", true, "B", "pre", "", "x", "[$A$]=1", false},
      {"$%COND[#A#=1$", true, "COND[#A#=1", "", "", "", "", true},  // unbalanced: body stays
      {"$$", false, "", "", "", "", "", false},
      {"$ $", false, "", "", "", "", "", false},
      {"$NAME @3$", true, "NAME", "", "", "3", "", false},
      {"$X>DS:a[1]$", true, "X>DS:a[1]", "", "", "", "", false},  // no suffix with ">DS:"
      {"$F<#tag x> [u]$", true, "F", "", "u", "<#tag x>", "", false},
      {"$ %P $", true, "P", "", "", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    // Filled with other values first, so the checks show that each output is written, even when
    // the result is false.
    QString name = "n", prefix = "p", suffix = "s", modifier = "m", condition = "c";
    bool percent = true;
    EXPECT_EQ(StrParseMacroReference(c.ref, name, prefix, suffix, modifier, condition, percent),
              c.result);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(prefix, c.prefix);
    EXPECT_EQ(suffix, c.suffix);
    EXPECT_EQ(modifier, c.modifier);
    EXPECT_EQ(condition, c.condition);
    EXPECT_EQ(percent, c.percent);
  }
}

TEST(TextMacros, SplitMacroModifier) {
  struct Case { const char* in; const char* name; const char* modifier; };
  // A tilde splits at its last occurrence, provided something stands before it and it is not
  // inside the parentheses: "A~B~C" gives "A~B" and "~C". An "@" splits at the first one and is
  // itself dropped. Text after a closed tag is discarded, as is a tag that is never closed.
  const Case cases[] = {
      {"NAME @3", "NAME", "3"},    {"F(~x)", "F(~x)", ""},     {"A~B", "A", "~B"},
      {"~A", "~A", ""},            {"A~B~C", "A~B", "~C"},     {"N<#t>rest", "N", "<#t>"},
      {"N <#open", "N", ""},       {"a@b@c", "a", "b@c"},      {"plain", "plain", ""},
      {"D(-~)", "D(-~)", ""},      {"D(+~)", "D(+~)", ""},     {"D-~x", "D-", "~x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    // The name is both input and output: the call shortens it and returns the part it cut off.
    QString name = c.in;
    EXPECT_EQ(StrSplitMacroModifier(name), c.modifier);
    EXPECT_EQ(name, c.name);
  }
}

TEST(TextMacros, ReplaceDollarValues) {
  struct Case { const char* text; QStringList values; const char* expected; };
  // An empty value counts like a missing one, so the reference stays visible in the text. The
  // percent sign belongs to the key, which keeps "%NOW" and "NOW" apart. Line breaks of either
  // form end up as a single carriage return, and brackets around a name vanish with the reference.
  const Case cases[] = {
      {"Hello $user$", {"USER=Ann"}, "Hello Ann"},
      {"$a$-$b$-$c$", {"a=1", "b="}, "1-$b$-$c$"},  // empty or missing: stays
      {"$%NOW$ / $NOW$", {"%NOW=today", "NOW=n"}, "today / n"},
      {"$X$ $x$", {"x=7"}, "7 7"},  // every occurrence, ignoring case
      {"line1\r\n$V$", {"V=a\nb"}, "line1\ra\rb"},
      {"$[pre]NAME$", {"NAME=v"}, "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrReplaceDollarValues(c.text, c.values), c.expected);
  }
}

TEST(TextMacros, ReplaceDollarValuesInSqlQuotesOrChecks) {
  const QStringList values{"PRJID=O'Hara", "LOCID=42", "EVIL=1;DROP TABLE X", "BS=a\\'b",
                           "DEC=1,5"};
  struct Case { const char* sql; bool backslash; const char* expected; };
  // Inside quotes a value may be any text, and its quotes are doubled; backslashes are doubled
  // only with the flag. Outside quotes only a number is accepted, with a decimal comma turned into
  // a point. A doubled quote before a reference, as in 'x''$PRJID$', does not end the string, so
  // the value is still treated as quoted.
  const Case cases[] = {
      {"SELECT * FROM T WHERE PRJ_ID='$PRJID$' AND LOCID=$LOCID$", false,
       "SELECT * FROM T WHERE PRJ_ID='O''Hara' AND LOCID=42"},
      {"WHERE A='$EVIL$'", false, "WHERE A='1;DROP TABLE X'"},
      {"WHERE A='$BS$'", false, "WHERE A='a\\''b'"},
      {"WHERE A='$BS$'", true, "WHERE A='a\\\\''b'"},
      {"WHERE A='x''$PRJID$' AND B=$LOCID$", false, "WHERE A='x''O''Hara' AND B=42"},
      {"WHERE V=$DEC$", false, "WHERE V=1.5"},
      {"WHERE A='$MISSING$'", false, "WHERE A='$MISSING$'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(StrReplaceDollarValuesSQL(c.sql, values, c.backslash), c.expected);
  }
  // A text value outside quotes would become SQL: refused.
  EXPECT_THROW(StrReplaceDollarValuesSQL("WHERE A=$EVIL$", values), EVardokError);
  EXPECT_THROW(StrReplaceDollarValuesSQL("WHERE A=$PRJID$", values), EVardokError);
}

// Values that hold references: each reference is replaced once, and a text that
// would grow without bound stops growing.
TEST(TextMacros, ValuesHoldingReferencesStayBounded) {
  const struct {
    QString text;
    QStringList values;
    QString want;
  } cases[] = {
      {QStringLiteral("x $A$ y $a$"), {QStringLiteral("A=[$A$]")}, QStringLiteral("x [$A$] y [$A$]")},
      {QStringLiteral("$A$ $B$"), {QStringLiteral("A=$B$"), QStringLiteral("B=b")}, QStringLiteral("b b")},
  };
  for (const auto& c : cases) EXPECT_EQ(StrReplaceDollarValues(c.text, c.values), c.want);

  // Thirty names, each value eight references of the next: 8^30 if it were all made.
  QString text;
  QStringList values;
  // Each value refers to the following name, so every replacement could multiply the text by
  // eight.
  for (int i = 0; i < 30; ++i) {
    const QString next = QStringLiteral("$N%1$").arg(i + 1);
    text += QStringLiteral("$N%1$ ").arg(i);
    values.append(QStringLiteral("N%1=").arg(i) + next.repeated(8));
  }
  // The references are put between quotes, because these values are text and would be refused
  // outside them.
  const QString sqlText = QStringLiteral("SELECT '") + text + QLatin1Char('\'');
  for (const QString& r : {StrReplaceDollarValues(text, values),
                           StrReplaceDollarValuesSQL(sqlText, values, false)}) {
    // The upper limit is 2^20 = 1048576 characters. The lower one makes sure that replacement
    // really took place before the growth stopped.
    EXPECT_LE(r.size(), qsizetype(1) << 20);
    EXPECT_GT(r.size(), 100000);
  }
}

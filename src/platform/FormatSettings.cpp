/*
 * Builds the settings from the system locale on the first call to formatSettings and lets tests
 * swap the separators for a scope.
 */
#include "platform/FormatSettings.h"

#include <QLocale>

namespace plat {

FormatSettings FormatSettings::fromSystemLocale() {
    FormatSettings fs;
    const QLocale loc = QLocale::system();
    const QString dec = loc.decimalPoint();
    const QString grp = loc.groupSeparator();
    if (dec.size() == 1) fs.decimalSeparator = dec.at(0);
    if (grp.size() == 1) fs.thousandSeparator = grp.at(0);
    // Separators longer than one character keep the defaults. If both come out equal, the
    // thousands separator becomes the other of ',' and '.', so the two stay apart.
    if (fs.thousandSeparator == fs.decimalSeparator)
        fs.thousandSeparator = fs.decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return fs;
}

FormatSettings& formatSettings() {
    static FormatSettings fs = FormatSettings::fromSystemLocale();
    return fs;
}

ScopedSeparators::ScopedSeparators(QChar decimal, QChar thousand) : saved_(formatSettings()) {
    formatSettings().decimalSeparator = decimal;
    formatSettings().thousandSeparator = thousand;
}

// Restores the whole saved settings, which also undoes any other change made during the scope.
ScopedSeparators::~ScopedSeparators() { formatSettings() = saved_; }

}  // namespace plat

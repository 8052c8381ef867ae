#pragma once
// The program-wide format settings: every conversion between values and text goes through
// them. The short date format is fixed by the main window; the decimal and thousands
// separators are the user's (from the system locale), and tests set both "," and ".".
#include <QChar>
#include <QString>

namespace plat {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QChar dateSeparator = QLatin1Char('/');
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');

    // Separators taken from the system locale.
    static FormatSettings fromSystemLocale();
};

// The settings in force. Mutable: the main window sets the date format, tests the separators.
FormatSettings& formatSettings();

// Sets the separators for the lifetime of the object and restores them after (tests).
class ScopedSeparators {
public:
    ScopedSeparators(QChar decimal, QChar thousand);
    ~ScopedSeparators();
    ScopedSeparators(const ScopedSeparators&) = delete;
    ScopedSeparators& operator=(const ScopedSeparators&) = delete;

private:
    FormatSettings saved_;
};

}  // namespace plat

#pragma once
// A field's key filter that also holds for pasted text: characters the filter refuses are
// dropped, and the text is upper-cased while the flag asks for it. Text the program writes
// with setText is not filtered.
#include <QValidator>
#include <functional>

class KeyFilter : public QValidator
{
public:
    KeyFilter(std::function<bool(QChar)> accepts, const bool *upper, QObject *parent);
    State validate(QString &input, int &pos) const override;

    // Letters A to Z and a to z, digits, and the extra characters given.
    static bool AsciiLetterDigitOr(QChar c, const QString &extra);

private:
    std::function<bool(QChar)> m_accepts;
    const bool *m_upper;
};

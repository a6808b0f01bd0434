#include "platform/keyfilter.h"

KeyFilter::KeyFilter(std::function<bool(QChar)> accepts, const bool *upper, QObject *parent)
    : QValidator(parent)
    , m_accepts(std::move(accepts))
    , m_upper(upper)
{
}

QValidator::State KeyFilter::validate(QString &input, int &pos) const
{
    QString out;
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.isPrint() && m_accepts(c)) {
            out.append(c);
        } else if (i < pos) {
            --newPos;
        }
    }
    if (m_upper && *m_upper)
        out = out.toUpper();
    input = out;
    pos = qBound(0, newPos, int(out.size()));
    return Acceptable;
}

bool KeyFilter::AsciiLetterDigitOr(QChar c, const QString &extra)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || extra.contains(c);
}

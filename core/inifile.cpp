#include "core/inifile.h"

#include "core/fileerror.h"
#include "core/textformats.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// How long a save waits for another workstation's save to finish.
constexpr int LockWaitMs = 5000;
// A lock older than this belongs to a program that died while saving.
constexpr int StaleLockMs = 30000;

QString decode(const QByteArray &bytes, IniFile::Encoding &encoding)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = IniFile::Encoding::Utf8;
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = IniFile::Encoding::Utf16LE;
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        encoding = IniFile::Encoding::Utf16BE;
        QStringDecoder decoder(QStringConverter::Utf16BE);
        return decoder(bytes.mid(2));
    }
    encoding = IniFile::Encoding::Utf8;
    return QString::fromUtf8(bytes);
}

QString lockPathFor(const QString &path) { return path + QStringLiteral(".lock"); }

} // namespace

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossibile leggere il file %1: %2").arg(path, file.errorString()));
    return fromBytes(file.readAll());
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    QString text = decode(bytes, ini.m_encoding);
    // A line ends at CR LF, LF or a lone CR (files saved by old Mac editors), so
    // no such file is read as one long line and lost at the next rewrite.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Section *current = nullptr;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = TextFormats::trimmed(rawLine);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = TextFormats::trimmed(line.mid(1, line.size() - 2));
            current = ini.findSection(name);
            if (!current) {
                ini.m_sections.append(Section{name, {}});
                current = &ini.m_sections.last();
            }
            continue;
        }
        if (!current)
            continue; // lines before the first section are dropped
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            current->lines.append(Line{true, TextFormats::trimmed(line.left(equals)),
                                       TextFormats::trimmed(line.mid(equals + 1))});
        } else {
            current->lines.append(Line{false, {}, line});
        }
    }
    return ini;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    for (Section &section : m_sections) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    return const_cast<IniFile *>(this)->findSection(name);
}

QString IniFile::readString(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            if (line.isEntry && line.key == key)
                return line.text;
        }
    }
    return {};
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString clean = TextFormats::withoutControlCharacters(value);
    Section *s = findSection(section);
    if (!s) {
        m_sections.append(Section{TextFormats::withoutControlCharacters(section), {}});
        s = &m_sections.last();
    }
    for (Line &line : s->lines) {
        if (line.isEntry && line.key == key) {
            line.text = clean;
            return;
        }
    }
    s->lines.append(Line{true, TextFormats::withoutControlCharacters(key), clean});
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Section &section : m_sections) {
        text += QLatin1Char('[') + section.name + QStringLiteral("]\n");
        for (const Line &line : section.lines) {
            if (line.isEntry)
                text += line.key + QLatin1Char('=') + line.text + QLatin1Char('\n');
            else
                text += line.text + QLatin1Char('\n');
        }
        text += QLatin1Char('\n');
    }
    switch (m_encoding) {
    case Encoding::Utf16LE: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
    }
    case Encoding::Utf16BE: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return QByteArray("\xFE\xFF", 2) + QByteArray(encoder(text));
    }
    case Encoding::Utf8:
        break;
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void IniFile::update(const QString &path, const std::function<void(IniFile &)> &change)
{
    QLockFile lock(lockPathFor(path));
    lock.setStaleLockTime(StaleLockMs);
    if (!lock.tryLock(LockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError) {
            throw FileError(QStringLiteral("Il file %1 è in uso su un'altra postazione. Riprovare tra qualche istante.")
                                .arg(QFileInfo(path).fileName()));
        }
        throw FileError(QStringLiteral("Impossibile scrivere il file %1: la cartella non è scrivibile.").arg(path));
    }
    IniFile ini = load(path);
    change(ini);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini.toBytes()) < 0 || !file.commit()) {
        throw FileError(QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, file.errorString()));
    }
}

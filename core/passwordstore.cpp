#include "core/passwordstore.h"

#include "core/tcrypt.h"
#include "core/fileerror.h"
#include "core/programerror.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/textformats.h"
#include "core/textrules.h"

#include <QRegularExpression>

#include <sodium.h>

namespace {

const QString Section = QStringLiteral("Accesso");
const QString Key = QStringLiteral("Valore");
const QString HashPrefix = QStringLiteral("$argon2id$");

// A stored hash carries the costs it is checked with, and whoever can write the
// store can raise them: m=4194304 takes 4 GB and seconds, t=4294967295 hours, at
// every login of every desk. So only what this program writes is accepted, the
// interactive costs of libsodium (the same on every desk) and one lane; a cheaper
// hash costs less to check and is accepted too. Anything above these bounds is
// not a store of the program's: damaged.
constexpr unsigned long long MaxPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr unsigned long long MaxMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr unsigned long long Lanes = 1;

// The costs as written at the head of the hash; false when they are not written
// the way this program writes them, or exceed the bounds above.
bool costsAreBounded(const QString &hash)
{
    static const QRegularExpression head(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,10})\\$"));
    const QRegularExpressionMatch match = head.match(hash);
    if (!match.hasMatch())
        return false;
    // Ten digits at most: each fits in 64 bits whatever is written.
    const unsigned long long memoryKiB = match.captured(1).toULongLong();
    const unsigned long long passes = match.captured(2).toULongLong();
    const unsigned long long lanes = match.captured(3).toULongLong();
    return memoryKiB <= MaxMemoryKiB && passes <= MaxPasses && lanes == Lanes;
}

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw ProgramError(QStringLiteral("Impossibile inizializzare la libreria crittografica."));
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString PasswordStore::path()
{
    return ProgramFolder::file(QStringLiteral("unins000.dll"));
}

QString PasswordStore::normalised(const QString &password)
{
    return TextFormats::upperAscii(TextFormats::trimmed(password));
}

PasswordStore::Check PasswordStore::verify(const QString &typed)
{
    // Without its store the program has no password at all: saying "wrong
    // password" to every one typed would hide why.
    const std::optional<IniFile> ini = IniFile::loadExisting(path());
    if (!ini) {
        const QString sentence = QStringLiteral("Il file della password \"unins000.dll\" non si trova nella cartella "
                                                "del programma (%1).")
                                     .arg(ProgramFolder::path());
        throw FileError(sentence, FileError::Cause::Other, sentence);
    }
    const QString stored = TextFormats::trimmed(ini->readString(Section, Key));
    const QByteArray candidate = normalised(typed).toUtf8();
    if (stored.startsWith(HashPrefix)) {
        ensureSodium();
        const QByteArray hashText = stored.toLatin1();
        // A cut or garbled hash is a damaged store, not a wrong password: the user
        // is told to reinstall instead of being refused every password.
        if (!costsAreBounded(stored))
            return Check::Unreadable;
        if (crypto_pwhash_str_needs_rehash(hashText.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                           crypto_pwhash_MEMLIMIT_INTERACTIVE)
            < 0)
            return Check::Unreadable;
        return crypto_pwhash_str_verify(hashText.constData(), candidate.constData(),
                                         size_t(candidate.size())) == 0
            ? Check::Match
            : Check::NoMatch;
    }
    QString plain;
    try {
        // Blanks and control characters around the deciphered text are not part of
        // the password, whatever wrote the value.
        plain = TextFormats::trimmed(TCrypt::Desencripta(stored));
    } catch (const ConversionError &) {
        return Check::Unreadable;
    }
    // An empty store matches nothing: the windows never pass an empty password.
    if (plain.isEmpty())
        return Check::NoMatch;
    return constantTimeEquals(plain.toUtf8(), candidate) ? Check::Match : Check::NoMatch;
}

bool PasswordStore::canStore(const QString &password)
{
    for (const QChar c : password) {
        if (c.unicode() > 255)
            return false;
    }
    return true;
}

QString PasswordStore::hash(const QString &password)
{
    ensureSodium();
    const QByteArray plain = normalised(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), size_t(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0) {
        throw ProgramError(QStringLiteral("Memoria insufficiente per proteggere la password."));
    }
    return QString::fromLatin1(out);
}

SafeFile::Saved PasswordStore::change(const QString &newPassword)
{
    // An empty password could be "typed" by anyone: the store refuses it whatever
    // window asks.
    if (normalised(newPassword).isEmpty()) {
        throw ProgramError(QStringLiteral("La password non può essere vuota: la password attuale resta valida."));
    }
    const QString value = hash(newPassword);
    return IniFile::update(path(), [&](IniFile &ini) { ini.writeString(Section, Key, value); });
}

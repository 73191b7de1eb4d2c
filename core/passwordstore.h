#pragma once

#include "core/safefile.h"

#include <QString>

// The password that guards the program, in the INI file "unins000.dll" beside the
// executable (section "Accesso", key "Valore"). Passwords are upper-cased (a-z
// only) and trimmed before they are stored or compared.
//
// New passwords are stored as a salted Argon2id hash. A value in the old
// enciphered form is still read and verified, so an existing folder keeps working
// until its password is next changed.
class PasswordStore
{
public:
    static QString path();

    enum class Check { Match, NoMatch, Unreadable };

    // Compares a typed password with the stored one. Reads the store only.
    // Unreadable: the stored value is damaged (not a hash, not valid hex, or a
    // hash whose costs are above the program's own). A missing store, or one that
    // cannot be read, throws FileError, saying why.
    static Check verify(const QString &typed);

    // True when `password` can be stored so that it matches again exactly: every
    // character fits in one byte, as the store has always kept it.
    static bool canStore(const QString &password);

    // Replaces the stored password, keeping everything else in the file; the file
    // is replaced atomically under its lock. Throws FileError when the file cannot
    // be written, ProgramError for an empty password (nothing is written then) or
    // when the password cannot be hashed. Once it returns the new password holds,
    // whether or not the disk confirmed the save (the returned Saved says).
    static SafeFile::Saved change(const QString &newPassword);

    // The form a password is compared and stored in.
    static QString normalised(const QString &password);
    // A new salted hash of the normalised password.
    static QString hash(const QString &password);
};

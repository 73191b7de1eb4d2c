#pragma once

class QUrl;

// Hands a document, a web address or a mail link to the desktop. No shell ever
// sees the text: a file path travels as a file URL.
class Opener
{
public:
    virtual ~Opener() = default;
    // False when the desktop reports it could not open it (no program for the
    // file's type, no desktop session).
    virtual bool open(const QUrl &url);

    static Opener &instance();
    static void setInstance(Opener *opener); // nullptr: the desktop
};

#pragma once

#include "core/recordscheda.h"

#include <QString>

// Realistic data for the benchmarks: a full season's Bagnolux.ini and year
// archives of any size, reproducible from a fixed seed.
namespace BenchData {

// A Bagnolux.ini with `sections` item sections spread over every kind, about a
// third of them rented.
QByteArray rentalFile(int sections);

// A Bagnolux.ini of any size: the 350 items of rentalFile, then sections of
// numbers no board shows (as years of hand edits could leave), each with the
// eleven keys.
QByteArray largeRentalFile(int sections);

// About `megabytes` of a damaged file: short lines of junk, one in three a
// section header of its own.
QByteArray damagedFile(int megabytes);

// One finished rental as a card would archive it.
TRecordScheda record(int index);

// Writes an archive of `count` records to `path` (replacing it).
void writeArchive(const QString &path, int count);

// A file of the run's temporary folder, removed when the program ends.
QString file(const QString &name);
QString folderPath();
// An archive of `count` records (writeArchive) in that folder, written once a run
// for every benchmark that reads it.
QString archiveOfSize(int count);
// A season's archive of `count` records of `year` (writeSeasonArchive) in that
// folder, written once a run.
QString seasonArchive(int count, int year);

// A season's archive of `count` records of `year`, as a busy desk fills it:
// customers from common Italian names, every kind of item, dates over the
// whole year (most in summer), start and end times, rates, extras and the
// amounts they give. Reproducible from a fixed seed.
void writeSeasonArchive(const QString &path, int count, int year);

} // namespace BenchData

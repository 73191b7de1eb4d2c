// Writes into a program folder as fast as it can, as a second workstation would:
//   concurrent_writer <folder> ini <first item> <count>
//   concurrent_writer <folder> archive <tag> <count>
//   concurrent_writer <folder> hold <file name> <milliseconds>
//     holds the file's lock that long, as a workstation busy saving would, after
//     printing "held"
#include "core/filelock.h"
#include "platform/programfolder.h"
#include "core/rentalkind.h"
#include "core/rentalsection.h"
#include "core/yeararchive.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    ProgramFolder::setPathForTesting(args.at(1));
    const int first = args.at(3).toInt();
    const int count = args.at(4).toInt();
    const RentalKind &umbrellas = RentalKind::get(RentalKind::Id::UmbrellaA);
    try {
        if (args.at(2) == QLatin1String("hold")) {
            const FileLock lock(ProgramFolder::file(args.at(3)));
            std::printf("held\n");
            std::fflush(stdout);
            QThread::msleep(unsigned(count));
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            if (args.at(2) == QLatin1String("ini")) {
                RentalSection values = RentalSection::freeValues();
                values.Cliente = QStringLiteral("Cliente %1").arg(first + i);
                values.Stato = RentalSection::Occupied;
                RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone %1").arg(first + i), values);
            } else {
                TRecordScheda record;
                record.Bene = umbrellas.archiveItem(i + 1);
                record.Cliente = args.at(3);
                YearArchive::append(YearArchive::pathForYear(2026), record);
            }
        }
    } catch (const std::exception &e) {
        fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

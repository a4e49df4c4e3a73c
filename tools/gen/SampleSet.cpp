/*
 * Creates the folder if needed, then builds five fixture specs: a 20000-record eight-channel main
 * archive, a 2000-record archive with planted faults, a 720-record three-set hourly archive, an
 * event log and an authorization log. It writes each one whose file is not yet there, and stops at
 * the first failure with the path and reason in error.
 */
#include "SampleSet.h"

#include <QDir>
#include <QFileInfo>

#include "FixtureGenerator.h"
#include "shell/SaveFile.h"

namespace k417 {

bool SampleSet::write(const QString& folder, QString& error) {
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot make the folder ") + folder;
        return false;
    }
    FixtureSpec main;
    main.records = 20000;
    main.channels = 8;
    FixtureSpec faults;
    faults.records = 2000;
    // Planted faults, by record index from 0: wrong code words at 10 and 500, a number jump after
    // 1000, status letters C and E at 20 and 21, and field 1 of record 30 without a value.
    faults.badCrc = {10, 500};
    faults.gapAfter = {1000};
    faults.status = {{20, 'C'}, {21, 'E'}};
    faults.noValue = {{30, 1}};
    FixtureSpec hourly;
    hourly.kind = FileKind::Hourly;
    hourly.records = 720;
    hourly.sets = 3;
    hourly.interval = 3600;
    FixtureSpec events;
    events.kind = FileKind::Events;
    events.records = 200;
    FixtureSpec auth;
    auth.kind = FileKind::Auth;
    auth.records = 60;
    const QDir dir(folder);
    for (const auto& [name, spec] : {std::pair{mainArchive(), main},
                                     {faultyArchive(), faults},
                                     {hourlyArchive(), hourly},
                                     {eventLog(), events},
                                     {authorizationLog(), auth}}) {
        const QString path = dir.filePath(name);
        // An existing file is skipped untouched, so a rerun only fills in what is missing and
        // never overwrites edited samples.
        if (QFileInfo::exists(path)) {
            continue;
        }
        // Written aside and put in place whole: a sample cut short by a full disk would
        // otherwise stay, as it is never written again.
        const QByteArray data = FixtureGenerator(spec).bytes();
        SaveFile out(path);
        // A short write counts as failure just as a failed open or commit does, and the write is
        // cancelled before returning so the partial data is not committed.
        if (!out.open() || out.write(data) != data.size() || !out.commit()) {
            error = path + QStringLiteral(": ") + out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    return true;
}

}  // namespace k417

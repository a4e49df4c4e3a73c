#pragma once

namespace k417 {

// The status letter of a record (character 21): H history, D current data, F FIFO memory,
// S hourly archive record carry data; any other letter marks a record without data.
struct RecordStatus {
    static bool hasData(char status) {
        return status == 'H' || status == 'D' || status == 'F' || status == 'S';
    }
};

}  // namespace k417

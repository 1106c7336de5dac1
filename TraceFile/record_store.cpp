/*
 * Keeps drawing records in up to four numbered areas and maintains the links that join them into
 * groups and texts. Create sizes the areas and must come before the rest, since without areas the
 * other operations answer with an error or an empty result. A caller appends a group record, opens
 * it with PushGroup, appends its children and closes it with PopGroup. The stack of open levels in
 * the area tells Append, through Link, which parent, depth and previous sibling a new record gets.
 * Status, UsedBytes and Fill move counts and raw record bytes in and out, separately from that
 * stack.
 */
#include "TraceFile/record_store.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "mware/program_ini.h"

namespace tracefile {

namespace {

constexpr double kVoidTolerance = 1e-6;
// Bits of Level::flags. The first stays set until Link has written the number of the first child
// into the group record.
constexpr int kNoFirstChild = 1;
constexpr int kNoFirstText = 2;

// Lines of no length and arcs of no radius or sweep are kept but marked void.
bool is_void_element(const TTraceRecord& record) {
    // Both coordinate differences must be below the tolerance, so a horizontal or vertical line is
    // not void.
    if (record.element() == kKindLine)
        return std::abs(record.get<double>(36) - record.get<double>(20)) < kVoidTolerance &&
               std::abs(record.get<double>(44) - record.get<double>(28)) < kVoidTolerance;
    // The radius is compared with its sign, so a negative one also makes the arc void. Angles of 0
    // and 360 differ by 360 and pass, while two equal angles count as no sweep.
    if (record.element() == kKindArc)
        return record.get<double>(36) < kVoidTolerance ||
               std::abs(record.get<double>(52) - record.get<double>(44)) < kVoidTolerance;
    return false;
}

// Records an element needs; 0 for a kind the store does not keep.
std::int32_t records_needed(const TTraceRecord& record, std::size_t text_length) {
    const std::uint8_t element = record.element();
    if (element == kKindGroup)
        return 1;
    if ((element & (kKindFlash | kKindLine | kKindArc)) != 0)
        return 1;
    if (element == kKindText)
        return TextRecordCount(text_length);
    return 0;
}

void put_chars(TTraceRecord& record, std::size_t offset, std::size_t width, const std::string& text,
               std::size_t from) {
    // `from` must not exceed the text's size, because the subtraction is unsigned and would wrap.
    // Bytes of the field beyond `count` keep their old values, so callers clear the field first.
    const std::size_t count = std::min(width, text.size() - from);
    std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(from), count,
                record.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

int ConfiguredStoreSize() {
    int size = 60000;
    mware::GetIniValueInteger("Study", "TRACEPAD_EXPORT_TABLE_SIZE", size);
    return size;
}

std::int32_t TextRecordCount(std::size_t length) {
    if (length <= kFirstTextChars)
        return 1;
    // Rounds up to whole continuation records: 7 characters give 1 + 40 / 40 = 2 records, 46 still
    // give 2, and 47 give 1 + 80 / 40 = 3.
    return static_cast<std::int32_t>(
        1 + (length - kFirstTextChars + kContinuationChars - 1) / kContinuationChars);
}

// An earlier store is dropped first, so its records and every pointer obtained from At are gone
// even when the new allocation fails.
bool TRecordStore::Create(std::int64_t requested) {
    Destroy();
    const std::int32_t main =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(requested, kMinCapacity, kMaxCapacity));
    // The reserve shrinks only near the upper limit: a main part of 60000 gets 1000, one of 999500
    // gets 500, and the largest, 999744, gets exactly 256.
    const std::int32_t reserve = std::max(kMinCapacity, std::min(1000, kMaxRecords - main));
    try {
        areas_.resize(kAreas);
        for (Area& area : areas_) {
            area.status.capacity = main;
            area.status.reserve_capacity = reserve;
            // Reserve records continue the numbering of the main part, so one number addresses
            // both.
            area.status.reserve_first = main + 1;
        }
        // Area 0 gets its memory now, so that a shortage is reported here and UsedBytes and Fill
        // can use its records directly. The other areas wait for the first At.
        if (!Allocate(areas_.front()))
            throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        areas_.clear();
        areas_.shrink_to_fit();
        return false;
    }
    return true;
}

void TRecordStore::Destroy() {
    areas_.clear();
    areas_.shrink_to_fit();
}

bool TRecordStore::Allocate(Area& area) const {
    // The vector is sized once and not resized afterwards, so record pointers stay valid until
    // Destroy or Create. Append relies on this when it holds a record while fetching the next.
    if (area.records.empty())
        area.records.resize(static_cast<std::size_t>(area.status.capacity) +
                            static_cast<std::size_t>(area.status.reserve_capacity));
    return !area.records.empty();
}

const TTraceRecord* TRecordStore::At(int area, std::int32_t number) const {
    if (area < 0 || area >= static_cast<int>(areas_.size()))
        return nullptr;
    // `areas_` is mutable, which lets even a const lookup allocate the area's records on first
    // use.
    Area& a = areas_[static_cast<std::size_t>(area)];
    if (number < 1 || number > a.status.capacity + a.status.reserve_capacity)
        return nullptr;
    try {
        if (!Allocate(a))
            return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return &a.records[static_cast<std::size_t>(number - 1)];
}

TTraceRecord* TRecordStore::At(int area, std::int32_t number) {
    return const_cast<TTraceRecord*>(static_cast<const TRecordStore*>(this)->At(area, number));
}

// Every operation needs an existing store. Only 'R' changes `statuses`.
int TRecordStore::Status(char operation, Statuses& statuses) {
    if (!Exists())
        return 9;
    switch (operation) {
    case 'R':
    case 'r':
        for (int i = 0; i < kAreas; ++i)
            statuses[static_cast<std::size_t>(i)] = areas_[static_cast<std::size_t>(i)].status;
        return 0;
    case 'W':
    case 'w': {
        int answer = 0;
        for (int i = 0; i < kAreas; ++i) {
            AreaStatus& own = areas_[static_cast<std::size_t>(i)].status;
            const AreaStatus& given = statuses[static_cast<std::size_t>(i)];
            // Each count is checked by itself: a rejected one keeps its old value, while valid
            // ones before and after it are still stored. The `first` and capacity fields given by
            // the caller are ignored.
            const auto take = [&](std::int32_t& count, std::int32_t value, std::int32_t limit) {
                if (value < 0 || value > limit)
                    answer = 9;
                else
                    count = value;
            };
            take(own.used, given.used, own.capacity);
            take(own.used2, given.used2, own.capacity);
            take(own.reserve_used, given.reserve_used, own.reserve_capacity);
        }
        return answer;
    }
    case 'I':
    case 'i':
        // Records are blanked in place, so the memory and capacities remain, and an area not yet
        // allocated stays so. Open group levels are not touched; ResetGroups clears those.
        for (Area& area : areas_) {
            area.status.used = area.status.used2 = area.status.reserve_used = 0;
            std::fill(area.records.begin(), area.records.end(), TTraceRecord());
        }
        return 0;
    default:
        return 9;
    }
}

void TRecordStore::ResetGroups(int area) {
    if (area < 0 || area >= static_cast<int>(areas_.size()))
        return;
    Area& a = areas_[static_cast<std::size_t>(area)];
    // Entry 0 stands for the place outside any group: depth 0, no parent group and no last child.
    a.levels.fill(Level());
    a.level = 0;
}

std::int32_t TRecordStore::LastInChain(int area, std::int32_t number) const {
    // A chain longer than the store holds records runs in a circle.
    std::int64_t steps = 0;
    const TTraceRecord* record = At(area, number);
    while (record != nullptr && record->next() > 0 && steps++ < kMaxRecords) {
        number = record->next();
        record = At(area, number);
    }
    // When the step limit ends the loop, the failing test still increments `steps` to 1,000,001,
    // which tells a circle from a chain that ended normally. A link to a number outside the store
    // gives a null record and also -9.
    return record == nullptr || steps > kMaxRecords ? -9 : number;
}

// The level is built in a local and pushed only after all checks, so a refused group leaves the
// stack as it was.
int TRecordStore::PushGroup(int area, std::int32_t number) {
    const TTraceRecord* record = At(area, number);
    if (record == nullptr)
        return 9;
    if (!record->is_group() || record->is_void())
        return 3;
    Area& a = areas_[static_cast<std::size_t>(area)];
    // The array has one entry more than kMaxLevels because entry 0 is the ungrouped level; levels
    // 1 to 10 can be open.
    if (a.level >= kMaxLevels || record->depth() >= kMaxLevels)
        return 2;
    Level level;
    level.depth = record->depth() + 1;
    level.role = record->role();
    level.group = number;
    // A group without children must receive its first child's number from the next Link. A group
    // that already has children is continued: its chain is followed to the end so that new records
    // attach there.
    if (record->first_child() == -1) {
        level.flags |= kNoFirstChild;
    } else if (record->first_child() > 0) {
        level.last_child = LastInChain(area, record->first_child());
        if (level.last_child < 0)
            return 4;
    }
    if (record->kind() != kKindGroup)
        level.flags |= kNoFirstText;
    a.levels[static_cast<std::size_t>(++a.level)] = level;
    return 0;
}

int TRecordStore::PopGroup(int area) {
    if (area < 0 || area >= static_cast<int>(areas_.size()))
        return 9;
    Area& a = areas_[static_cast<std::size_t>(area)];
    if (a.level == 0)
        return 2;
    a.levels[static_cast<std::size_t>(a.level--)] = Level();
    return 0;
}

// Fills the links of `record`, which is still the caller's copy, and points stored records at
// `number`. The caller must therefore store the copy under that number.
std::int32_t TRecordStore::Link(Area& area, std::int32_t number, TTraceRecord& record) {
    Level& level = area.levels[static_cast<std::size_t>(area.level)];
    record.set<std::uint16_t>(3, level.role);
    record.set<std::int32_t>(12, level.group);
    record.set<std::int32_t>(16, -1);
    record.bytes[7] = static_cast<std::uint8_t>(level.depth);
    if (record.is_group()) {
        record.set<std::int32_t>(20, -1);
        record.set<std::int32_t>(24, -1);
    } else {
        record.set<std::uint16_t>(1, 0);
    }
    if (level.last_child > 0)
        if (TTraceRecord* previous = At(0, level.last_child))
            previous->set<std::int32_t>(16, number);
    // Records outside any group are not chained to each other: `last_child` stays -1 at depth 0.
    if (level.depth > 0)
        level.last_child = number;
    if ((level.flags & kNoFirstChild) != 0) {
        if (TTraceRecord* group = At(0, level.group))
            group->set<std::int32_t>(20, number);
        level.flags &= ~kNoFirstChild;
    }
    return number;
}

std::int32_t TRecordStore::Append(const TTraceRecord& given, const std::string& text) {
    if (!Exists())
        return -3;
    // Kind, length and room are all checked before Link runs, because Link already changes the
    // previous sibling and the group.
    const std::int32_t needed = records_needed(given, text.size());
    if (needed == 0 || text.size() > 32767)
        return -1;
    Area& area = areas_.front();
    if (static_cast<std::int64_t>(area.status.used) + needed > area.status.capacity)
        return 0;
    // With `first` 1 and 5 records used, the new one is number 6. Continuation records take the
    // numbers directly after it.
    const std::int32_t number = area.status.first + area.status.used;
    TTraceRecord* target = At(0, number);
    if (target == nullptr)
        return -3;
    TTraceRecord record = given;
    // The flag marks continuation records only; a main record that carried it would be answered by
    // ReadRecord with 2 and no text.
    record.bytes[0] = static_cast<std::uint8_t>(record.bytes[0] & ~kContinuationFlag);
    if (is_void_element(record))
        record.bytes[0] |= kVoidFlag;
    Link(area, number, record);
    record.set<std::int16_t>(9, -1);
    if (record.element() == kKindText) {
        std::fill(record.bytes.begin() + 54, record.bytes.begin() + 60, 0);
        put_chars(record, 54, kFirstTextChars, text, 0);
        record.set<std::int32_t>(60, -1);
    }
    *target = record;
    // The text's further characters, 40 to a continuation record, each linked from the one
    // before it.
    TTraceRecord* previous = target;
    // A text of 50 characters at number n puts 6 in record n, characters 6 to 45 in n + 1 and 46
    // to 49 in n + 2, matching the 3 records counted in `needed`.
    for (std::size_t from = kFirstTextChars; record.element() == kKindText && from < text.size();
         from += kContinuationChars) {
        const std::int32_t next = number + static_cast<std::int32_t>(
                                               1 + (from - kFirstTextChars) / kContinuationChars);
        TTraceRecord* continuation = At(0, next);
        if (continuation == nullptr)
            return -3;
        previous->set<std::int32_t>(60, next);
        *continuation = TTraceRecord();
        continuation->bytes[0] = kContinuationFlag;
        put_chars(*continuation, 20, kContinuationChars, text, from);
        continuation->set<std::int32_t>(60, -1);
        previous = continuation;
    }
    // The count grows by the continuations too, so the next Append starts behind them.
    area.status.used += needed;
    area.modified = true;
    return number;
}

int TRecordStore::ReadRecord(int area, std::int32_t number, TTraceRecord& out,
                             std::string* text) const {
    if (area < 0 || area >= kAreas)
        return 9;
    const TTraceRecord* record = At(area, number);
    if (record == nullptr)
        return 1;
    // Copied before the kind is examined, so the caller also has the record when the answer is 2.
    out = *record;
    if (record->is_continuation())
        return 2;
    if (record->element() != kKindText || text == nullptr)
        return 0;
    text->clear();
    // A negative stored length is taken as 0 and gives an empty text.
    std::size_t remaining = static_cast<std::size_t>(std::max<std::int16_t>(0, record->text_length()));
    const std::size_t first = std::min(kFirstTextChars, remaining);
    text->append(reinterpret_cast<const char*>(record->bytes.data() + 54), first);
    remaining -= first;
    const TTraceRecord* last = record;
    // Each step uses up to 40 of the remaining characters, so the stored length bounds the walk
    // even if the links form a circle. A chain that ends early gives a shorter text without an
    // error.
    while (remaining > 0 && last->text_next() >= 0) {
        last = At(area, last->text_next());
        if (last == nullptr)
            return 1;
        const std::size_t count = std::min(kContinuationChars, remaining);
        text->append(reinterpret_cast<const char*>(last->bytes.data() + 20), count);
        remaining -= count;
    }
    // The characters stop at the first zero byte, as the text's end.
    text->resize(std::min(text->size(), text->find('\0')));
    return 0;
}

std::string TRecordStore::UsedBytes() const {
    if (!Exists())
        return {};
    const Area& area = areas_.front();
    // The records lie next to each other in one vector, so one copy takes them all. Reserve
    // records are not included.
    return std::string(reinterpret_cast<const char*>(area.records.data()),
                       static_cast<std::size_t>(area.status.used) * kRecordSize);
}

bool TRecordStore::Fill(const std::string& bytes) {
    if (!Exists() || bytes.size() % kRecordSize != 0 ||
        bytes.size() / kRecordSize > static_cast<std::size_t>(areas_.front().status.capacity))
        return false;
    // Records behind the copied ones keep their contents; the caller makes the new ones count
    // through Status 'W'.
    std::copy(bytes.begin(), bytes.end(),
              reinterpret_cast<char*>(areas_.front().records.data()));
    return true;
}

} // namespace tracefile

// Damaged aperture files of every form the loader reads: a good file of each form is cut at
// random places, overwritten with random bytes and given huge numbers, then read. Whatever the
// damage, reading must end, leave a list whose count matches its nodes and whose custom
// apertures point only at the list's own shapes, and release everything (the sanitizer build
// checks the memory).

#include "engine/layers/apt_content.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/aptfiles_file.h"
#include "engine/layers/aptio.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace {

using testing_support::TempDir;

// An IAP_FILE with a plain and a custom aperture and the custom shape: items of every form and
// element records of every kind (point, line, arc, circle, kind 6, box, text).
constexpr char kIapFile[] =
    "0\t:iap_file\t(\n"
    "100\t:10\n"
    "110\t:1,0.254,0.0,0.0,0.0,0.0,0.0,-,,\n"
    "100\t:12\n"
    "110\t:9,2.0,2.0,0.0,0.0,0.0,30.0,-,bXk=_,bXk=_\n" // name and shape name "my"
    "2\t:iap_custom\t(\n"
    "100\t:my\n"
    "101\t:4\n"
    "110\t:1\n"
    "120\t:1\n"
    "200\t:1,0.1,0.0,0.0,0.0,0.0,0.0,-,,\n"
    "210\t:1|0.5,0.0\n"
    "110\t:1\n"
    "120\t:1\n"
    "200\t:3,0.1,0.2,0.0,0.0,0.0,45.0,-,,\n"
    "220\t:(\n"
    "230\t:2|0.0,0.0,1.0,0.0\n"
    "230\t:3|1.0,0.0,0.0,1.0,0.7071,0.7071,0.0,0.0,1.0,1,0.0,1.5708\n"
    "240\t:)\n"
    "110\t:2\n"
    "120\t:2\n"
    "300\t:2|-0.5,-0.5,0.5,-0.5\n"
    "300\t:3|0.5,-0.5,0.5,0.5,1.0,0.0,0.5,0.0,0.5,1,0.0,0.0\n"
    "300\t:2|0.5,0.5,-0.5,0.5\n"
    "300\t:2|-0.5,0.5,-0.5,-0.5\n"
    "110\t:1\n"
    "120\t:1\n"
    "200\t:2,0.05,0.0,0.0,0.0,0.0,0.0,-,,\n"
    "210\t:5|1,0.0,0.0,0.3\n"
    "120\t:1\n"
    "210\t:6|1,0.0,0.0,1.0,2.0,0.5\n"
    "120\t:1\n"
    "210\t:14|0.0,0.0,1.0,1.0\n"
    "120\t:1\n"
    "210\t:15|!,0,0,0.0,0.0,1.0,1.0,0.0,0.0,30.0,0.0,abc\n"
    "3\t:iap_custom\t)\n"
    "1\t:iap_file\t)\n";

// The registry form: one set holding the content above.
std::string registry_file() {
    std::string text = "0\t:aptfiles\t(\n2\t:aptfile\t(\n100\t:top\n110\t:top.gap\n";
    // The content section nested at level 4: the levels of its section lines raised by four.
    std::string content = kIapFile;
    for (const char* line :
         {"0\t:iap_file\t(", "2\t:iap_custom\t(", "3\t:iap_custom\t)", "1\t:iap_file\t)"})
        content.replace(content.find(line), 1, std::to_string(line[0] - '0' + 4));
    text += content;
    return text + "3\t:aptfile\t)\n1\t:aptfiles\t)\n";
}

struct seed_t {
    const char* what;
    std::string text;
    int32_t kind; // form for aptio_load_kind
};

std::vector<seed_t> seeds() {
    return {
        {"IAP_FILE", kIapFile, APTIO_DETECT},
        {"plain list", "10 round 0.3\n11 rect 1.0 0.5\nD12 2 500 250\nD13 3 800 400\n",
         APTIO_DETECT},
        {"ckd list", "ckd list\n; comment\n20 d 1.0 0\n21 ob 1.0 0.5\n22 s 0.4\n", APTIO_DETECT},
        {"fap table",
         "0\t:fap-file\t(\n4\t:fap-apertures-table\t(\n1000:10 Thermal 1.0 0.6\n"
         "1000:11 oblong 2.0 1.0\n5\t:fap-apertures-table\t)\n1\t:fap-file\t)\n",
         APTIO_DETECT},
        {"AP lines", "APD15,CI,0,10L,\nAPD16,SQ,0,0.1I,0.2I\nAPD17,NC,0,2.0,1.0\n", APTIO_APLINE},
    };
}

// One damage of the text: a cut, random bytes written over it, or a huge or odd number put in.
std::string damaged(const std::string& text, std::mt19937* random) {
    static const char kBytes[] = "0123456789,|!:\t\n()-+.eE;D \"\xff\x80";
    static const char* const kNumbers[] = {
        "99999999999999999999", "-2147483648", "1e308", "-1e999", "nan", "inf", "2147483647"};
    std::string out = text;
    std::uniform_int_distribution<size_t> at(0, out.size());
    switch ((*random)() % 3) {
    case 0:
        out.resize(at(*random));
        break;
    case 1:
        for (int i = 0, n = 1 + static_cast<int>((*random)() % 8); i < n && !out.empty(); ++i)
            out[at(*random) % out.size()] = kBytes[(*random)() % (sizeof kBytes - 1)];
        break;
    default:
        out.insert(at(*random), kNumbers[(*random)() % std::size(kNumbers)]);
        break;
    }
    return out;
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The count matches the nodes, and a custom aperture's shape is one of the list's shapes.
void expect_sound(const apt_list_t& list, const std::string& what) {
    int32_t nodes = 0;
    for (const apt_node_t* n = list.head; n; n = n->next) {
        ++nodes;
        if (!n->apt.shape)
            continue;
        bool own = false;
        for (const shape_t* s = list.shapes.head; s; s = s->next)
            own = own || s == n->apt.shape;
        EXPECT_TRUE(own) << what;
    }
    EXPECT_EQ(nodes, list.count) << what;
}

TEST(AptsetFuzz, GoodFilesReadWhole) {
    TempDir dir;
    const std::string path = dir.file("seed.apt");
    const int32_t expected[] = {2, 4, 3, 2, 3};
    int i = 0;
    for (const seed_t& seed : seeds()) {
        write_file(path, seed.text);
        apt_list_t list{};
        aptio_load_kind(path.c_str(), seed.kind, &list);
        EXPECT_EQ(list.count, expected[i++]) << seed.what;
        expect_sound(list, seed.what);
        EXPECT_EQ(0, aptcontent_clear(&list));
    }
    write_file(path, kIapFile);
    apt_list_t list{};
    aptio_load(path.c_str(), &list);
    ASSERT_EQ(list.shapes.count, 1);
    EXPECT_EQ(list.shapes.head->count, 8); // every item; the flash along a path one per part
    EXPECT_EQ(list.tail->apt.shape, list.shapes.head);
    EXPECT_EQ(0, aptcontent_clear(&list));
}

TEST(AptsetFuzz, DamagedFilesOfEveryFormReadSafely) {
    TempDir dir;
    const std::string path = dir.file("damaged.apt");
    std::mt19937 random(20261217);
    for (const seed_t& seed : seeds()) {
        for (int round = 0; round < 100; ++round) {
            const std::string text = damaged(seed.text, &random);
            write_file(path, text);
            apt_list_t list{};
            aptio_load_kind(path.c_str(), seed.kind, &list);
            expect_sound(list, std::string(seed.what) + ": " + text);
            EXPECT_EQ(0, aptcontent_clear(&list));
        }
    }
}

TEST(AptsetFuzz, DamagedRegistryFilesReadSafely) {
    TempDir dir;
    const std::string path = dir.file("damaged.apf");
    const std::string good = registry_file();
    std::mt19937 random(1217);
    for (int round = 0; round < 100; ++round) {
        const std::string text = round == 0 ? good : damaged(good, &random);
        write_file(path, text);
        aptfiles_t registry{};
        aptfiles_init(&registry);
        // A damaged file may be refused; the test checks what was read.
        (void)aptfiles_load(path.c_str(), &registry);
        int32_t sets = 0;
        for (const aptfile_t* set = registry.head; set; set = set->next) {
            ++sets;
            expect_sound(set->apts, text);
        }
        EXPECT_EQ(sets, registry.count) << text;
        if (round == 0) {
            ASSERT_EQ(registry.count, 1);
            EXPECT_EQ(registry.head->apts.count, 2);
        }
        aptfiles_clear(&registry);
    }
}

} // namespace

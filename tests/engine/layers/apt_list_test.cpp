/*
 * Checks the list of apertures kept under D codes: choosing codes, storing, finding, reusing equal
 * apertures and making an aperture from a shape. The fixture owns one list and empties it after
 * each test, while its put helper stores a record through apt_list_put and hands back the new
 * node. Storing that way may exchange the sides of a turned aperture, whereas appending leaves the
 * record alone, so the two ways are tested apart. Lookups report a miss through a null node and
 * not through the status, and several tests rest on that difference.
 */
#include "engine/base/strings.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/apt_list_shape.h"

#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A list that releases its nodes when the test ends.
struct AptListTest : ::testing::Test {
    apt_list_t list{};
    ~AptListTest() override {
        while (list.head)
            apt_list_remove(&list, list.head);
    }
    // Returns the node as stored, whose sizes can differ from the arguments when the angle is a
    // quarter turn.
    apt_node_t* put(int32_t dcode, int32_t type, double s0, double s1 = 0, double angle = 0) {
        apt_t a{};
        a.type = type;
        a.size[0] = s0;
        a.size[1] = s1;
        a.angle = angle;
        apt_node_t* node = nullptr;
        apt_list_put(&list, dcode, &a, &node);
        EXPECT_NE(node, nullptr);
        return node;
    }
};

TEST_F(AptListTest, NextAndLowestFreeCodes) {
    EXPECT_EQ(apt_list_next_code(&list), 10);
    EXPECT_EQ(apt_list_lowest_free_code(&list), 10);
    put(10, APT_ROUND, 1);
    put(15, APT_ROUND, 2);
    put(11, APT_ROUND, 3);
    put(3, APT_ROUND, 4); // codes below 10 never count
    // The next code is one above the highest, 15, while the lowest free one fills the first gap
    // after 10 and 11. A higher start, such as 40, is taken as it is.
    EXPECT_EQ(apt_list_next_code(&list), 16);
    EXPECT_EQ(apt_list_next_code_from(&list, 40), 40);
    EXPECT_EQ(apt_list_lowest_free_code(&list), 12);
}

// Each case stores an aperture of 2 by 1; stored_x and stored_y are the sizes expected in the
// node.
struct TurnCase {
    int32_t type;
    double angle;
    double stored_x, stored_y;
};

class AptListTurn : public AptListTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AptListTurn, QuarterTurnedRectanglesAreStoredWithSidesExchanged) {
    const TurnCase& c = GetParam();
    const apt_node_t* node = put(20, c.type, 2, 1, c.angle);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->apt.size[0], c.stored_x);
    EXPECT_EQ(node->apt.size[1], c.stored_y);
    EXPECT_EQ(node->apt.angle, c.angle); // the angle is kept as given
}

// The third case is 7/2 pi, an odd number of quarter turns beyond a full one, so whole turns must
// not matter. Half a turn and an angle of 0.3 leave the sides alone, and so do rounds and squares
// at any angle tried here.
INSTANTIATE_TEST_SUITE_P(Cases, AptListTurn,
                         ::testing::Values(TurnCase{APT_RECTANGLE, kPi / 2, 1, 2},
                                           TurnCase{APT_RECTANGLE, -kPi / 2, 1, 2},
                                           TurnCase{APT_RECTANGLE, 3 * kPi / 2 + 2 * kPi, 1, 2},
                                           TurnCase{APT_OBLONG, kPi / 2, 1, 2},
                                           TurnCase{APT_RECTANGLE, kPi, 2, 1},
                                           TurnCase{APT_RECTANGLE, 0.3, 2, 1},
                                           TurnCase{APT_ROUND, kPi / 2, 2, 1},
                                           TurnCase{APT_SQUARE, kPi / 2, 2, 1}));

TEST_F(AptListTest, AppendKeepsTheRecordAsItIs) {
    apt_t a{};
    a.type = APT_RECTANGLE;
    a.size[0] = 2;
    a.size[1] = 1;
    a.angle = kPi / 2;
    apt_node_t* node = nullptr;
    // The same record stored with apt_list_put would come out as 1 by 2; appending must keep the 2
    // in front.
    apt_list_append(&list, 12, &a, &node);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->apt.size[0], 2);
}

TEST_F(AptListTest, PutCopiesNamesAndRemoveReleasesThem) {
    apt_node_t* node = nullptr;
    apt_list_put_custom(&list, 30, APT_CUSTOM, 1, 2, "pad", "logo", &node);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->apt.name, "pad");
    EXPECT_STREQ(apt_node_shape_name(node), "logo");
    apt_list_put_sizes(&list, 31, APT_ROUND, 0.5, 0, nullptr);
    EXPECT_EQ(list.count, 2);
    // Takes out the first of two nodes, so the head must move on and end up on the same node as
    // the tail.
    apt_list_remove(&list, node);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.head->dcode, 31);
    EXPECT_EQ(list.head, list.tail);
}

TEST_F(AptListTest, FindGetAndDescribe) {
    put(10, APT_ROUND, 0.2);
    apt_node_t* node = nullptr;
    // A missing code is no error: the status is 0 and only the null node tells, so callers have to
    // test the node.
    EXPECT_EQ(apt_list_find(&list, 11, &node), 0);
    EXPECT_EQ(node, nullptr);
    EXPECT_STREQ(apt_list_describe_code(&list, 11), "none");
    EXPECT_STREQ(apt_list_describe_code(&list, 10), "round:0.2");

    apt_t* apt = nullptr;
    // Unlike a find, this call changes the list: the unknown code 11 is added with type APT_NONE,
    // which raises the count to 2.
    EXPECT_EQ(apt_list_get_apt(&list, 11, &apt), 0); // a missing code gets an empty node
    ASSERT_NE(apt, nullptr);
    EXPECT_EQ(apt->type, APT_NONE);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(0, apt_list_get(&list, 11, &node));
    EXPECT_EQ(&node->apt, apt); // found again, not added twice
    EXPECT_EQ(list.count, 2);
}

TEST_F(AptListTest, NullArgumentsReportedWhereNamed) {
    EXPECT_EQ(apt_list_add(&list, nullptr), ST_BAD_ARG);
    EXPECT_EQ(apt_list_find(&list, 10, nullptr), ST_BAD_ARG);
    apt_t* apt = reinterpret_cast<apt_t*>(&list); // must be cleared by the failing call
    EXPECT_EQ(apt_list_get_apt(nullptr, 10, &apt), ST_BAD_ARG);
    EXPECT_EQ(apt, nullptr);
    apt_node_t* node = nullptr;
    // A null list is searched like an empty one, while a null place for the answer is an error.
    EXPECT_EQ(apt_list_find(nullptr, 10, &node), 0);
    apt_list_put(nullptr, 10, nullptr, &node); // nothing to store into
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(apt_list_intern(&list, nullptr, &node), ST_BAD_ARG);
}

TEST_F(AptListTest, InternReusesAnEqualApertureOrAddsUnderTheNextCode) {
    put(12, APT_ROUND, 0.2);
    put(14, APT_SQUARE, 1);
    apt_t same{};
    same.type = APT_ROUND;
    // Differs from D12 by 1e-7, well inside the 1e-6 within which sizes count as equal, so no node
    // is added.
    same.size[0] = 0.2000001;
    apt_node_t* node = nullptr;
    EXPECT_EQ(0, apt_list_intern(&list, &same, &node));
    EXPECT_EQ(node->dcode, 12);
    EXPECT_EQ(list.count, 2);

    apt_t other = same;
    other.size[0] = 0.3;
    apt_t* stored = nullptr;
    // Size 0.3 matches nothing, so it is added under 15, one above the highest code; the gap at 13
    // stays open. The pointer handed back is the record inside the new node, not a copy.
    EXPECT_EQ(0, apt_list_intern_plain(&list, &other, &stored));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(list.tail->dcode, 15);
    EXPECT_EQ(stored, &list.tail->apt);
}

TEST_F(AptListTest, EqualFromSettlesACodeDefinedTwice) {
    apt_node_t* first = put(10, APT_ROUND, 1);
    put(11, APT_SQUARE, 1);
    apt_node_t* later = put(12, APT_ROUND, 1);
    apt_node_t* found = nullptr;
    // The number is the lowest code that may answer: from 11 on, the square D11 is passed over and
    // D12 is found, and from 13 on there is nothing left.
    EXPECT_EQ(0, apt_list_find_equal_from(&list, first, 11, &found));
    EXPECT_EQ(found, later);
    EXPECT_EQ(0, apt_list_find_equal_from(&list, first, 13, &found));
    EXPECT_EQ(found, nullptr);

    // A plain copy outside any list, so it is not removed or freed. Two nodes are equal only if
    // their codes agree as well as their apertures.
    apt_node_t twin = *first;
    EXPECT_EQ(apt_node_equal(first, &twin), 1);
    twin.dcode = 99;
    EXPECT_EQ(apt_node_equal(first, &twin), 0);
}

} // namespace

// The flash at -3, 1 reaches from -3.5 to -2.5 in x and from 0.5 to 1.5 in y. The aperture has to
// stay centred on the origin, so it takes the farthest reach on both sides: 2 * 3.5 = 7 wide and 2
// * 1.5 = 3 high, more than the flash itself.
TEST_F(AptListTest, AShapesApertureCoversItAboutTheFlashPoint) {
    shape_t shape;
    EXPECT_EQ(0, shape_init(&shape));
    shape.name = str_dup("pad");
    const pt_t at{-3, 1};
    ASSERT_EQ(shape_add_round_flash(&shape, 1, &at, 0.5), 0);
    apt_node_t* node = nullptr;
    ASSERT_EQ(apt_list_put_shape(&list, 20, &shape, &node), 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->apt.type, APT_CUSTOM);
    EXPECT_STREQ(node->apt.shape_name, "pad");
    EXPECT_NEAR(node->apt.size[0], 7, 1e-9); // |xmin| 3.5 on both sides
    EXPECT_NEAR(node->apt.size[1], 3, 1e-9); // |ymax| 1.5
    EXPECT_EQ(apt_list_put_shape(&list, 21, nullptr, &node), ST_BAD_ARG);
    EXPECT_EQ(0, shape_clear(&shape));
}

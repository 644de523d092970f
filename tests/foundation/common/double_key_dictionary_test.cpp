/*
 * Checks that a value stored under a pair of keys can be replaced, listed and looked up.
 */
#include "foundation/common/double_key_dictionary.h"
#include "support/test_support.h"

TEST(DoubleKeyDictionary, ReplacesValuesAndGroupsThemInOrderOfInsertion) {
    Tarvik::Common::Collections::DoubleKeyDictionary<char, char, int> dictionary;
    dictionary.Set('d', 'c', 1);
    dictionary.Set('a', 'b', 2);
    dictionary.Set('d', 'b', 3);
    dictionary.Set('d', 'c', 4);

    using testing::FieldsAre;
    // The second Set of (d, c) turns 1 into 4 without moving it, and (d, b), though set after (a,
    // b), is listed with the group of d.
    EXPECT_THAT(dictionary.Entries(),
                testing::ElementsAre(FieldsAre('d', 'c', 4), FieldsAre('d', 'b', 3), FieldsAre('a', 'b', 2)));
    EXPECT_THAT(dictionary.TryGetValue('a', 'b'), testing::Pointee(2));
    EXPECT_FALSE(dictionary.TryGetValue('a', 'c'));
    EXPECT_FALSE(dictionary.TryGetValue('x', 'b'));
}

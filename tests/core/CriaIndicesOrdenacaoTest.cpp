/*
 * Checks that CriaIndicesOrdenacao gives a record set with no index definitions one ascending and
 * one descending index per field, in field order, without selecting any of them. It also checks
 * that a set that already has an index is left untouched.
 */
#include <gtest/gtest.h>

#include "core/CriaIndicesOrdenacao.h"
#include "platform/RecordSet.h"

using namespace plat;

TEST(CriaIndicesOrdenacao, AddsTwoIndexesPerFieldOnlyWhenThereIsNone) {
    RecordSet rs;
    rs.setFieldDefs({FieldDef::string(QStringLiteral("A"), 5),
                     FieldDef::ofType(QStringLiteral("B"), FieldType::Integer)});
    rs.createDataSet();
    CriaIndicesOrdenacao(rs);
    std::vector<QString> names;
    for (const IndexDef& d : rs.indexDefs()) names.push_back(d.name);
    // Each name is the field name plus "_index_asc" or "_index_des", ascending first, so two
    // fields yield four entries.
    EXPECT_EQ(names,
              (std::vector<QString>{"A_index_asc", "A_index_des", "B_index_asc", "B_index_des"}));
    EXPECT_EQ(rs.indexDefs()[1].options, unsigned(ixDescending));
    EXPECT_EQ(rs.indexDefs()[2].options, 0u);
    EXPECT_TRUE(rs.indexName().isEmpty());

    // The descending one orders the rows.
    for (int v : {2, 3, 1}) {
        rs.append();
        rs.field(1).setValue(v);
        rs.post();
    }
    // Rows posted as 2, 3, 1 under the descending index on B put 3 first.
    rs.setIndexName(QStringLiteral("B_index_des"));
    rs.first();
    EXPECT_EQ(rs.field(1).asInteger(), 3);

    RecordSet other;
    other.setFieldDefs({FieldDef::string(QStringLiteral("A"), 5)});
    other.addIndexDef({QStringLiteral("X"), QStringLiteral("A"), 0});
    // The single existing definition "X" is enough to skip creation, so the count stays 1.
    CriaIndicesOrdenacao(other);
    EXPECT_EQ(other.indexDefs().size(), 1u);
}

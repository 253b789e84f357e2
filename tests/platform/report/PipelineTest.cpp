/*
 * Checks how an in-memory pipeline keeps its cursor, looks up fields and handles having no rows.
 * The tests fill a pipeline through AppendRow, move it with First, Next and Prior, and read RecNo,
 * Eof and field values after the moves. Record numbers count from 1, and 0 stands for no current
 * row.
 */
#include "report/MemoryPipeline.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

using report::MemoryPipeline;

namespace {

// Row n holds CODIGO n, so the code read back also tells the position; the last row has a null
// name for the null tests.
MemoryPipeline ThreeRows()
{
    MemoryPipeline pipeline({"CODIGO", "NOME"}, "Q_Teste");
    pipeline.AppendRow({1, "um"});
    pipeline.AppendRow({2, "dois"});
    pipeline.AppendRow({3, rtl::Variant::Null()});
    return pipeline;
}

} // namespace

TEST(MemoryPipeline, MovesAsADataset)
{
    MemoryPipeline pipeline = ThreeRows();
    pipeline.First();
    EXPECT_FALSE(pipeline.Eof());
    EXPECT_EQ(pipeline.FieldValue("CODIGO").AsInteger(), 1);

    pipeline.Next();
    pipeline.Next();
    EXPECT_EQ(pipeline.RecNo(), 3);
    EXPECT_FALSE(pipeline.Eof());
    // Next on the last row sets Eof and stays there.
    pipeline.Next();
    EXPECT_TRUE(pipeline.Eof());
    EXPECT_EQ(pipeline.RecNo(), 3);
    // Prior leaves Eof and steps back; on the first row it stays.
    pipeline.Prior();
    EXPECT_FALSE(pipeline.Eof());
    EXPECT_EQ(pipeline.RecNo(), 2);
    pipeline.Prior();
    pipeline.Prior();
    EXPECT_EQ(pipeline.RecNo(), 1);
    pipeline.First();
    EXPECT_EQ(pipeline.FieldText("nome"), "um");
}

TEST(MemoryPipeline, FieldsByNameWithoutCase)
{
    MemoryPipeline pipeline = ThreeRows();
    pipeline.Next();
    pipeline.Next();
    EXPECT_TRUE(pipeline.FieldValue("Nome").IsNull());
    // Null reads as empty text here, so FieldValue is needed to tell the two apart.
    EXPECT_EQ(pipeline.FieldText("NOME"), "");
    EXPECT_EQ(pipeline.FieldText("codigo"), "3");
    EXPECT_THROW(pipeline.FieldValue("OUTRO"), rtl::EDatabaseError);
}

TEST(MemoryPipeline, EmptyAndCleared)
{
    MemoryPipeline pipeline({"CODIGO"});
    pipeline.First();
    EXPECT_TRUE(pipeline.Eof());
    EXPECT_EQ(pipeline.RecNo(), 0);
    // A known field without a current row gives null, while an unknown name throws.
    EXPECT_TRUE(pipeline.FieldValue("CODIGO").IsNull());

    pipeline.AppendRow({7});
    // Appending to the empty pipeline ends Eof without a call to First.
    EXPECT_FALSE(pipeline.Eof());
    pipeline.Clear();
    EXPECT_TRUE(pipeline.Eof());
    EXPECT_EQ(pipeline.RecordCount(), 0);
    // Two values for one field are refused.
    EXPECT_THROW(pipeline.AppendRow({1, 2}), rtl::Exception);
}

#include "link/Datagrams.h"
#include <gtest/gtest.h>
TEST(Datagrams, Placeholder) { EXPECT_EQ(EncodeCommand(CommandDatagram{}).size(), 156u); }

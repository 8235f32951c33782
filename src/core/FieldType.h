#pragma once

// Value types of table fields, in memory and in the reference databases.
enum class FieldType { String, Integer, SmallInt, Float, Currency, Boolean, Date, DateTime };

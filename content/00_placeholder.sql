-- Replaced by the schema and content files.
CREATE TABLE IF NOT EXISTS Placeholder (ID INTEGER);

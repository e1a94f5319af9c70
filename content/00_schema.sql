-- The static game database: twelve tables. The game reads every table by
-- column position, so the order of the columns below is what matters; the
-- names are for the people who edit the content.

-- One ship type. Cargo_* is what an enemy ship of this type carries home to
-- whoever destroys it; Cost_* is what the emporium asks for a new hull.
CREATE TABLE Ship_Data (
    ID                 INTEGER PRIMARY KEY,   -- 0
    Name               TEXT NOT NULL,         -- 1
    Description        TEXT NOT NULL,         -- 2
    Class              TEXT NOT NULL,         -- 3
    SPoints            REAL NOT NULL,         -- 4  shield capacity
    APoints            REAL NOT NULL,         -- 5  armor strength
    HPoints            REAL NOT NULL,         -- 6  hull integrity
    WHP                INTEGER NOT NULL,      -- 7  total hardpoints = LB+MT+RM+HWB+BH
    LB                 INTEGER NOT NULL,      -- 8  laser banks
    MT                 INTEGER NOT NULL,      -- 9  missile turrets
    RM                 INTEGER NOT NULL,      -- 10 railgun mounts
    HWB                INTEGER NOT NULL,      -- 11 heavy weapons bays
    BH                 INTEGER NOT NULL,      -- 12 bomb holds
    MInit              INTEGER NOT NULL,      -- 13 movement initiative
    TLevel             INTEGER NOT NULL,      -- 14 technology level
    Cargo_Xarn         INTEGER NOT NULL,      -- 15
    Cargo_Rubies       INTEGER NOT NULL,      -- 16
    Cargo_Diamonds     INTEGER NOT NULL,      -- 17
    Cargo_Draconic     INTEGER NOT NULL,      -- 18
    Cargo_Uranium      INTEGER NOT NULL,      -- 19
    Cargo_Plutonium    INTEGER NOT NULL,      -- 20
    Cost_Xarn          INTEGER NOT NULL,      -- 21
    Cost_Rubies        INTEGER NOT NULL,      -- 22
    Cost_Diamonds      INTEGER NOT NULL,      -- 23
    Cost_Draconic      INTEGER NOT NULL,      -- 24
    Cost_Lithium       INTEGER NOT NULL,      -- 25
    Cost_Uranium       INTEGER NOT NULL,      -- 26
    Cost_Plutonium     INTEGER NOT NULL,      -- 27
    Cost_Nuclear_Waste INTEGER NOT NULL       -- 28
);

-- One weapon type. TypeCode: 1 laser, 2 missile, 3 bomb, 4 railgun, 5 heavy.
CREATE TABLE Weapon_Data (
    ID                 INTEGER PRIMARY KEY,   -- 0
    Name               TEXT NOT NULL,         -- 1
    Description        TEXT NOT NULL,         -- 2
    MinDamage          REAL NOT NULL,         -- 3
    MaxDamage          REAL NOT NULL,         -- 4
    Weight             REAL NOT NULL,         -- 5  bombs: heavier hits harder
    MinRange           INTEGER NOT NULL,      -- 6  km
    MinOptRange        INTEGER NOT NULL,      -- 7  km
    MaxOptRange        INTEGER NOT NULL,      -- 8  km
    MaxRange           INTEGER NOT NULL,      -- 9  km
    TLevel             INTEGER NOT NULL,      -- 10
    ShipClassReq       TEXT NOT NULL,         -- 11
    Cost_Xarn          INTEGER NOT NULL,      -- 12
    Cost_Rubies        INTEGER NOT NULL,      -- 13
    Cost_Diamonds      INTEGER NOT NULL,      -- 14
    Cost_Draconic      INTEGER NOT NULL,      -- 15
    Cost_Lithium       INTEGER NOT NULL,      -- 16
    Cost_Uranium       INTEGER NOT NULL,      -- 17
    Cost_Plutonium     INTEGER NOT NULL,      -- 18
    Cost_Nuclear_Waste INTEGER NOT NULL,      -- 19
    TypeCode           INTEGER NOT NULL,      -- 20
    DamageType         TEXT NOT NULL          -- 21
);

-- One mission offer. "Null" in a text column means "nothing known".
CREATE TABLE Mission_Data (
    ID                   INTEGER PRIMARY KEY, -- 0
    Name                 TEXT NOT NULL,       -- 1
    Description          TEXT NOT NULL,       -- 2
    CBE_Lvl_Req          INTEGER NOT NULL,    -- 3
    Ship_Class_Req       TEXT NOT NULL,       -- 4
    Item_Req             TEXT NOT NULL,       -- 5
    Duration             INTEGER NOT NULL,    -- 6
    Difficulty           TEXT NOT NULL,       -- 7
    Locale_Sector        TEXT NOT NULL,       -- 8
    Locale_System        TEXT NOT NULL,       -- 9
    Target_Name          TEXT NOT NULL,       -- 10
    Target_Ship_Class    TEXT NOT NULL,       -- 11
    Bounty               INTEGER NOT NULL,    -- 12
    Xarn_Reward          INTEGER NOT NULL,    -- 13
    Ruby_Reward          INTEGER NOT NULL,    -- 14
    Diamond_Reward       INTEGER NOT NULL,    -- 15
    Draconic_Reward      INTEGER NOT NULL,    -- 16
    Lithium_Reward       INTEGER NOT NULL,    -- 17
    Platinum_Reward      INTEGER NOT NULL,    -- 18
    Uranium_Reward       INTEGER NOT NULL,    -- 19
    Plutonium_Reward     INTEGER NOT NULL,    -- 20
    Nuclear_Waste_Reward INTEGER NOT NULL,    -- 21
    CEXP_Reward          INTEGER NOT NULL,    -- 22
    Item_Reward          TEXT NOT NULL,       -- 23 "0", "S"+ship ID or "W"+weapon ID
    Type                 TEXT NOT NULL        -- 24
);

-- Numbered console texts.
CREATE TABLE Msg_Data (
    ID      INTEGER PRIMARY KEY,
    Message TEXT NOT NULL
);

CREATE TABLE Rank_Data (
    ID   INTEGER PRIMARY KEY,
    Rank TEXT NOT NULL
);

CREATE TABLE Race_Data (
    ID   INTEGER PRIMARY KEY,
    Race TEXT NOT NULL
);

CREATE TABLE Dispo_Data (
    ID          INTEGER PRIMARY KEY,
    Disposition TEXT NOT NULL
);

CREATE TABLE Planet_Names (
    ID   INTEGER PRIMARY KEY,
    Name TEXT NOT NULL
);

-- One planetary defense type. The battle uses the name, damage type, code
-- character, integrity, damage range and experience value; the costs are not
-- read by the game.
CREATE TABLE Def_Data (
    ID                 INTEGER PRIMARY KEY,   -- 0
    Name               TEXT NOT NULL,         -- 1
    Description        TEXT NOT NULL,         -- 2
    Damage_Type        TEXT NOT NULL,         -- 3  damage type word or "Null"
    Code_Char          INTEGER NOT NULL,      -- 4  character code of the structure
    Tier               INTEGER NOT NULL,      -- 5  first EKS band that builds it
    Integrity          REAL NOT NULL,         -- 6
    Min_Damage         REAL NOT NULL,         -- 7
    Max_Damage         REAL NOT NULL,         -- 8
    TLevel             INTEGER NOT NULL,      -- 9
    Cost_Xarn          INTEGER NOT NULL,      -- 10
    Cost_Rubies        INTEGER NOT NULL,      -- 11
    Cost_Diamonds      INTEGER NOT NULL,      -- 12
    Cost_Draconic      INTEGER NOT NULL,      -- 13
    Cost_Lithium       INTEGER NOT NULL,      -- 14
    Cost_Platinum      INTEGER NOT NULL,      -- 15
    Cost_Uranium       INTEGER NOT NULL,      -- 16
    Cost_Plutonium     INTEGER NOT NULL,      -- 17
    Cost_Nuclear_Waste INTEGER NOT NULL,      -- 18
    EXP_Value          INTEGER NOT NULL       -- 19 experience for destroying it
);

-- One planetary shield module.
CREATE TABLE Module_Data (
    ID                 INTEGER PRIMARY KEY,   -- 0
    Name               TEXT NOT NULL,         -- 1
    Description        TEXT NOT NULL,         -- 2
    TLevel             INTEGER NOT NULL,      -- 3
    Layers             INTEGER NOT NULL,      -- 4
    Strength           REAL NOT NULL,         -- 5
    Regeneration       REAL NOT NULL,         -- 6  added every upkeep step
    Cost_Xarn          INTEGER NOT NULL,      -- 7
    Cost_Rubies        INTEGER NOT NULL,      -- 8
    Cost_Diamonds      INTEGER NOT NULL,      -- 9
    Cost_Draconic      INTEGER NOT NULL,      -- 10
    Cost_Lithium       INTEGER NOT NULL,      -- 11
    Cost_Platinum      INTEGER NOT NULL,      -- 12
    Cost_Uranium       INTEGER NOT NULL,      -- 13
    Cost_Plutonium     INTEGER NOT NULL,      -- 14
    Cost_Nuclear_Waste INTEGER NOT NULL       -- 15
);

-- One purchasable item; rows 1-3 are the clone kinds.
CREATE TABLE Item_Data (
    ID                 INTEGER PRIMARY KEY,   -- 0
    Name               TEXT NOT NULL,         -- 1
    Description        TEXT NOT NULL,         -- 2
    Category           TEXT NOT NULL,         -- 3
    Size               INTEGER NOT NULL,      -- 4
    Cost_Xarn          INTEGER NOT NULL,      -- 5
    Cost_Rubies        INTEGER NOT NULL,      -- 6
    Cost_Diamonds      INTEGER NOT NULL,      -- 7
    Cost_Draconic      INTEGER NOT NULL,      -- 8
    Cost_Lithium       INTEGER NOT NULL,      -- 9
    Cost_Uranium       INTEGER NOT NULL,      -- 10
    Cost_Plutonium     INTEGER NOT NULL,      -- 11
    Cost_Nuclear_Waste INTEGER NOT NULL       -- 12
);

-- Fragments of captain names: 1-8 prefixes, 42-47 stems, 86-95 suffixes.
CREATE TABLE Name_DB (
    ID       INTEGER PRIMARY KEY,
    Fragment TEXT NOT NULL
);
